/*
 * Writes and reads the two journal records of a background job, one line per fact with the line's
 * kind in field 0. applyRecordText writes the plan line by line: mode, directory, name,
 * background, image, and one line for each page. preparedRecordText writes one line for each page,
 * found by its index in that page list: either its new stamp, in-place flag and written file, or
 * "leave". It also writes one line for each image to remove. readBackgroundPlan rebuilds the plan
 * in three steps: the job's own plan text, then the apply record, then the prepared record. The
 * third step needs the page order that the second step rebuilt.
 */
#include "background/backgroundplan.h"

namespace quilvane {

namespace {
// Writes device, inode and hex digest as three fields; writtenAt reads them back from the same
// three positions, so the two must change together.
RecordWriter &written(RecordWriter &out, const Written &file)
{
    return out.field(qint64(file.device))
        .field(qint64(file.inode))
        .field(QByteArrayView(file.digest.toHex()));
}

// Reads fields i, i+1 and i+2. An empty hex field gives an empty digest, which Written::known()
// reports as unknown.
Written writtenAt(const RecordLine &line, qsizetype i)
{
    return { quint64(line.number(i)), quint64(line.number(i + 1)),
        QByteArray::fromHex(line.bytes(i + 2)) };
}
} // namespace

QString applyRecordName()
{
    return QStringLiteral("apply");
}

QString preparedRecordName()
{
    return QStringLiteral("prepared");
}

QByteArray applyRecordText(const BackgroundPlan &plan)
{
    RecordWriter out;
    out.field(QByteArrayView("mode"))
        .field(QByteArrayView(plan.batch ? "batch" : "single"))
        .endLine();
    out.field(QByteArrayView("directory")).path(plan.directory).endLine();
    out.field(QByteArrayView("name")).field(plan.newName).endLine();
    out.field(QByteArrayView("background"))
        .path(plan.background)
        .stamp(plan.backgroundBefore)
        .endLine();
    // A stamp takes two fields, so the image line is: key, path, stamp in fields 2–3, then the
    // written file from field 4, where readBackgroundPlan looks for it.
    written(out.field(QByteArrayView("image")).path(plan.workImage).stamp(plan.image),
        plan.imageWritten)
        .endLine();
    for (const PlannedPage &page : plan.pages)
        out.field(QByteArrayView("page"))
            .path(page.path)
            .stamp(page.before)
            .path(page.work)
            .endLine();
    return out.text();
}

QByteArray preparedRecordText(const BackgroundPlan &plan)
{
    RecordWriter out;
    // The index i ties each line to plan.pages as the apply record listed them; a page line is
    // key, index, stamp in 2–3, in-place flag in 4, written file from 5.
    for (qsizetype i = 0; i < plan.pages.size(); ++i) {
        const PlannedPage &page = plan.pages.at(i);
        if (page.left) {
            // A left page records only its index; its after stamp and written file stay at their
            // defaults when read back.
            out.field(QByteArrayView("leave")).field(qint64(i)).endLine();
            continue;
        }
        written(out.field(QByteArrayView("page"))
                    .field(qint64(i))
                    .stamp(page.after)
                    .field(qint64(page.inPlace ? 1 : 0)),
            page.written)
            .endLine();
    }
    for (const RemovedImage &image : plan.removed)
        out.field(QByteArrayView("remove")).path(image.path).stamp(image.stamp).endLine();
    return out.text();
}

BackgroundPlan readBackgroundPlan(const Job &job)
{
    BackgroundPlan plan;
    // Work names come from the job's plan text whether or not an apply was recorded, so a pass
    // that never applied still lists its work files.
    for (const RecordLine &line : recordLines(job.plan())) {
        if (line.bytes(0) == "work")
            plan.workNames.append(line.path(1));
    }
    const QByteArray apply = job.record(applyRecordName());
    // Applied means only that the apply record is not empty; its lines are then read in any order,
    // and unknown keys are skipped.
    plan.applied = !apply.isEmpty();
    for (const RecordLine &line : recordLines(apply)) {
        const QByteArray key = line.bytes(0);
        if (key == "mode") {
            plan.batch = line.bytes(1) == "batch";
        } else if (key == "directory") {
            plan.directory = line.path(1);
        } else if (key == "name") {
            plan.newName = line.text(1);
        } else if (key == "background") {
            plan.background = line.path(1);
            plan.backgroundBefore = line.stamp(2);
        } else if (key == "image") {
            plan.workImage = line.path(1);
            plan.image = line.stamp(2);
            plan.imageWritten = writtenAt(line, 4);
        } else if (key == "page") {
            PlannedPage page;
            page.path = line.path(1);
            page.before = line.stamp(2);
            page.work = line.path(4);
            plan.pages.append(page);
        }
    }
    const QByteArray prepared = job.record(preparedRecordName());
    // Prepared needs both records to be non-empty.
    plan.prepared = plan.applied && !prepared.isEmpty();
    for (const RecordLine &line : recordLines(prepared)) {
        const QByteArray key = line.bytes(0);
        const qsizetype i = line.number(1);
        // An index outside the page list is skipped: with three pages, a line for index 3 changes
        // nothing.
        if (key == "page" && i >= 0 && i < plan.pages.size()) {
            plan.pages[i].after = line.stamp(2);
            plan.pages[i].inPlace = line.number(4) == 1;
            plan.pages[i].written = writtenAt(line, 5);
        } else if (key == "leave" && i >= 0 && i < plan.pages.size()) {
            plan.pages[i].left = true;
        } else if (key == "remove") {
            // Remove lines are not tied to a page index and are appended as they come.
            plan.removed.append({ line.path(1), line.stamp(2) });
        }
    }
    return plan;
}

} // namespace quilvane
