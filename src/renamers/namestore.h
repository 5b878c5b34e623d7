#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>

#include <memory>
#include <vector>

namespace quilvane {

// Names kept once, side by side in large blocks, as the file system spells them: a job of a
// million names holds no string object per name. A name added stays where it is until the store
// goes, so views of it can be kept.
class NameStore
{
public:
    QByteArrayView add(QByteArrayView name)
    {
        if (name.isEmpty())
            return QByteArrayView("", 0);
        if (m_used + name.size() > m_blockSize) {
            const qsizetype size = qMax(BlockSize, name.size());
            m_blocks.push_back(std::make_unique<char[]>(size_t(size)));
            m_blockSize = size;
            m_used = 0;
        }
        char *at = m_blocks.back().get() + m_used;
        std::copy(name.begin(), name.end(), at);
        m_used += name.size();
        return QByteArrayView(at, name.size());
    }

private:
    static constexpr qsizetype BlockSize = 1 << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    qsizetype m_blockSize = 0;
    qsizetype m_used = 0;
};

} // namespace quilvane
