<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BackgroundChoice</name>
    <message>
        <source>&apos;%1&apos; already exists beside the pages, and the program needs that name for a work file; rename or move it first so that it is not overwritten</source>
        <translation>网页所在的目录中已有文件“%1”。本程序要用这个名字存放工作文件，为免覆盖您的文件，请先将它改名或移走。</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>请输入文件名</translation>
    </message>
    <message>
        <source>give the name without an extension</source>
        <translation>请不要输入扩展名</translation>
    </message>
    <message>
        <source>a file name may hold none of \ / : * ? &quot; &lt; &gt; | nor control characters and may not end in a space; choose another name</source>
        <translation>文件名不能含有 \ / : * ? &quot; &lt; &gt; | 等字符或控制字符，也不能以空格结尾，请用其它文件名！</translation>
    </message>
    <message>
        <source>that file already exists; choose another name (&apos;%1&apos;)</source>
        <translation>该文件已存在，请用其它文件名！（%1）</translation>
    </message>
    <message>
        <source>cannot find the image &apos;%1&apos;: %2</source>
        <translation>找不到图像文件“%1”：%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not an image file</source>
        <translation>“%1”是%2，不是图像文件，请重新选择。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a GIF or JPEG image</source>
        <translation>“%1”不是GIF或JPEG图像，请选择GIF或JPEG图像文件。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a %2 image but its name does not end in %3: choose an image whose extension matches its content</source>
        <translation>“%1”是%2图像，但它的名字不以%3结尾：请选择扩展名与内容相符的图像文件。</translation>
    </message>
    <message>
        <source>the image may not lie in the program&apos;s folder</source>
        <translation>禁止选择本软件所在的目录下的图像文件！</translation>
    </message>
    <message>
        <source>the image may not lie in the folder of the pages it is for</source>
        <translation>禁止选择正在修改的目录下的图像文件！</translation>
    </message>
    <message>
        <source>choose several image files</source>
        <translation>请选择多个图像文件！</translation>
    </message>
    <message>
        <source>the name of the image &apos;%1&apos;, or of its folder, is not UTF-8, which the program cannot handle; rename it first</source>
        <translation>图像文件“%1”的文件名或所在目录名不是 UTF-8 编码，本程序无法处理，请先将其改名。</translation>
    </message>
    <message>
        <source>the image &apos;%1&apos; has no extension, so its type cannot be told; choose a GIF or JPEG image</source>
        <translation>图像文件“%1”没有扩展名，无法确定它的类型，请选择 GIF 或 JPEG 图像。</translation>
    </message>
</context>
<context>
    <name>BackgroundCommand</name>
    <message>
        <source>(no body tag)</source>
        <translation>（没有 body 标签）</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no background</comment>
        <translation>（无）</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>create</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is given more than once</source>
        <translation>“%1”被给出了两次</translation>
    </message>
    <message>
        <source>no page given</source>
        <translation>没有给出网页</translation>
    </message>
    <message>
        <source>--image is required</source>
        <translation>必须给出 --image</translation>
    </message>
    <message>
        <source>--name is required for several pages</source>
        <translation>多个网页须用 --name 给出背景文件名</translation>
    </message>
    <message>
        <source>--name is for several pages; one page&apos;s background file takes the page&apos;s own name</source>
        <translation>--name 只用于多个网页；一个网页的背景文件以网页自己的名字命名</translation>
    </message>
    <message>
        <source>the pages must lie in one folder</source>
        <translation>网页须在同一个目录中</translation>
    </message>
    <message>
        <source>the program&apos;s own folder may not be changed while it runs</source>
        <translation>本软件正在使用中，禁止修改本软件！</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a frameset page; it is left as it is</source>
        <translation>“%1”是多框架网页，保持原样</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is the same page as &apos;%2&apos;; it is changed once</source>
        <translation>“%1”与“%2”是同一个网页，只更改一次</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not an image; give --image a GIF or JPEG file</source>
        <translation>“%1”是文件夹，不是图像文件；请用 --image 给出一个 GIF 或 JPEG 文件</translation>
    </message>
    <message>
        <source>&apos;quilvane-cli undo --job %1&apos; puts the updated pages back.</source>
        <translation>用“quilvane-cli undo --job %1”可以让已更新的网页恢复原样。</translation>
    </message>
    <message>
        <source>%1: background %2</source>
        <translation>%1：背景 %2</translation>
    </message>
    <message>
        <source>stopped by %1; every file is as it was before the job</source>
        <translation>收到 %1，已停止：所有文件都已恢复原样</translation>
    </message>
    <message>
        <source>stopped by %1, and stopped again while putting the files back; the job waits for &apos;quilvane-cli recover --rollback&apos;</source>
        <translation>收到 %1，已停止；恢复文件时再次被中断，作业留待“quilvane-cli recover --rollback”处理</translation>
    </message>
</context>
<context>
    <name>BackgroundJob</name>
    <message>
        <source>the background file &apos;%1&apos; already exists but is not the page&apos;s background now; rename or move it first so that it is not overwritten</source>
        <translation>背景文件“%1”已存在，但它不是该网页现在的背景。为免覆盖您的文件，请先将它改名或移走。</translation>
    </message>
    <message>
        <source>no page or no image was chosen</source>
        <translation>没有选择网页或图像，请返回重新选择。</translation>
    </message>
    <message>
        <source>no page can be changed</source>
        <translation>没有可以更改的网页，请返回重新选择。</translation>
    </message>
    <message>
        <source>the page cannot be changed: %1; no file was changed</source>
        <translation>网页无法更改：%1。没有改动任何文件。</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; is not writable, so its pages cannot be changed: %2</source>
        <translation>目录“%1”不可写，无法更改网页：%2</translation>
    </message>
    <message>
        <source>cannot find the work image &apos;%1&apos;</source>
        <translation>找不到预览用的图像文件“%1”，请返回重新选择图像。</translation>
    </message>
    <message>
        <source>the background file &apos;%1&apos; already exists; choose another name</source>
        <translation>背景文件“%1”已存在，请用其它文件名！</translation>
    </message>
    <message>
        <source>the background file cannot be replaced: %1; no file was changed</source>
        <translation>背景文件无法替换：%1。没有改动任何文件。</translation>
    </message>
    <message>
        <source>the change was not completed: %1</source>
        <translation>更改没有完成：%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>no page was changed; every page is as it was</source>
        <translation>没有网页被更改，所有网页保持原样。</translation>
    </message>
    <message>
        <source>pages updated: %1</source>
        <translation>已更新的网页：%1</translation>
    </message>
    <message>
        <source>pages not updated (as they were): %1</source>
        <translation>未更新的网页（保持原样）：%1</translation>
    </message>
    <message>
        <source>the background file &apos;%1&apos; was left in the folder: %2</source>
        <translation>背景文件“%1”留在了目录中：%2</translation>
    </message>
    <message>
        <source>these work files could not be deleted: %1</source>
        <translation>以下工作文件未能删除：%1</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; is in UTF-16, which the program cannot change; it is left as it was and no background file was made</source>
        <translation>网页“%1”是 UTF-16 编码的，本程序无法更改这种网页。网页保持原样，没有生成背景文件。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has no &lt;body&gt; tag, so it cannot take a background; it is left as it was and no background file was made</source>
        <translation>网页“%1”中没有 &lt;body&gt; 标记，无法设置背景。网页保持原样，没有生成背景文件。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; is in UTF-16, which the program cannot change; it is left as it was</source>
        <translation>网页“%1”是 UTF-16 编码的，本程序无法更改，保持原样。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has no &lt;body&gt; tag; it is left as it was</source>
        <translation>网页“%1”中没有 &lt;body&gt; 标记，保持原样。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; is a frameset page; it is left as it was</source>
        <translation>网页“%1”是多框架网页，保持原样。</translation>
    </message>
    <message>
        <source>The chosen image was copied as %1 into the pages&apos; folder (%2), and the chosen pages were updated.</source>
        <translation>已将选择的背景文件复制命名为%1存在网页所在的目录(%2)中。同时对所选择的网页进行更新。</translation>
    </message>
    <message>
        <source>cannot make a temporary folder: %1</source>
        <translation>无法建立临时目录：%1</translation>
    </message>
    <message>
        <source>rewriting pages</source>
        <translation>正在改写网页</translation>
    </message>
    <message>
        <source>cancelled; no page was changed</source>
        <translation>已取消，网页均未改动</translation>
    </message>
    <message>
        <source>not every new page was made; no page was changed</source>
        <translation>新网页尚未全部生成，网页均未改动</translation>
    </message>
    <message>
        <source>%1; no page was changed</source>
        <translation>%1。网页均未改动</translation>
    </message>
    <message>
        <source>replacing pages</source>
        <translation>正在替换网页</translation>
    </message>
    <message>
        <source>the work file &apos;%1&apos; could not be deleted: %2</source>
        <translation>工作文件“%1”未能删除：%2</translation>
    </message>
    <message>
        <source>%2 of %1 pages were updated, the others are as they were: %3</source>
        <translation>%1个网页中已有%2个更新，其余网页保持原样：%3</translation>
    </message>
    <message>
        <source>every page was updated, but not confirmed written to the disk: %1</source>
        <translation>网页已全部更新，但无法确认已写入磁盘：%1</translation>
    </message>
    <message>
        <source>the copy &apos;%2&apos; of the page &apos;%1&apos; as it was could not be deleted: %3</source>
        <translation>网页“%1”原内容的副本“%2”未能删除：%3</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; as it was is kept in &apos;%2&apos;: %3</source>
        <translation>网页“%1”的原内容保存在“%2”中：%3</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has the name of a work file and cannot be rewritten</source>
        <translation>网页“%1”与工作文件同名，无法改写</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has the name of a preview file and cannot be previewed</source>
        <translation>网页“%1”与预览文件同名，无法预览</translation>
    </message>
    <message>
        <source>changing pages</source>
        <translation>正在更改网页</translation>
    </message>
    <message>
        <source>putting pages back</source>
        <translation>正在恢复网页</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>&amp;Next</source>
        <comment>go to the next window</comment>
        <translation>下一步</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <comment>go to the previous window</comment>
        <translation>上一步</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <comment>leave the wizard for the main window</comment>
        <translation>返  回</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <comment>confirm a question</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <comment>confirm a change, wide caption</comment>
        <translation>确  定</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <comment>start renaming</comment>
        <translation>开始更名</translation>
    </message>
    <message>
        <source>Subfol&amp;ders too</source>
        <comment>also rename the sub-folders</comment>
        <translation>更改子目录</translation>
    </message>
    <message>
        <source>Chosen &amp;files</source>
        <comment>rename the chosen files</comment>
        <translation>选择的文件</translation>
    </message>
    <message>
        <source>A fol&amp;der</source>
        <comment>rename a folder&apos;s contents</comment>
        <translation>选择的目录</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <comment>take the change back</comment>
        <translation>撤销</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <comment>open the file dialog for pages</comment>
        <translation>选择网页</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <comment>open the file dialog for images</comment>
        <translation>选择图像</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <comment>open the file dialog for files</comment>
        <translation>选择文件</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;%1&apos; for more information.</source>
        <translation>请尝试执行“%1”来获取更多信息。</translation>
    </message>
    <message>
        <source>Exit status: 0 done; 1 refused or failed; 2 wrong usage.</source>
        <translation>退出状态：0 完成；1 拒绝执行或失败；2 用法有误。</translation>
    </message>
    <message>
        <source>Usage: quilvane-cli COMMAND [OPTION]... [FILE]...</source>
        <translation>用法：quilvane-cli 命令 [选项]... [文件]...</translation>
    </message>
    <message>
        <source>  or:  quilvane-cli --help | --version</source>
        <translation>  或：quilvane-cli --help | --version</translation>
    </message>
    <message>
        <source>Change a web site kept on disk: page backgrounds and file names.</source>
        <translation>改动保存在磁盘上的网站：网页的背景和文件的名称。</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Run &apos;quilvane-cli COMMAND --help&apos; for a command&apos;s options.</source>
        <translation>各命令的选项见“quilvane-cli 命令 --help”。</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>无效的选项“%1”</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>选项“%1”需要一个值</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes no value</source>
        <translation>选项“%1”不带值</translation>
    </message>
    <message>
        <source>--%1 takes one of %2</source>
        <translation>--%1 的值须是 %2 之一</translation>
    </message>
    <message>
        <source>an empty file name</source>
        <translation>文件名为空</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>用法：</translation>
    </message>
    <message>
        <source>  or:  </source>
        <translation>  或：</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>没有给出命令</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>未知的命令“%1”</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>Show what would change; change nothing.</source>
        <translation>只显示将做的更改，不改动任何文件。</translation>
    </message>
    <message>
        <source>Also read names from standard input, each ended by NUL (find -print0).</source>
        <translation>另从标准输入读取名字，每个以 NUL 字节结尾（find -print0）。</translation>
    </message>
    <message>
        <source>Print a line for each change as it is made.</source>
        <translation>每做一项更改就显示一行。</translation>
    </message>
    <message>
        <source>Print JSON (see the manual page).</source>
        <translation>以 JSON 输出（见手册页）。</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示本帮助并退出。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <source>create</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>put back</source>
        <translation>放回</translation>
    </message>
    <message>
        <source>Undo would give back the old content of:</source>
        <translation>撤销将恢复原来的内容：</translation>
    </message>
    <message>
        <source>Undo would put back:</source>
        <translation>撤销将放回：</translation>
    </message>
    <message>
        <source>Undo would remove:</source>
        <translation>撤销将删除：</translation>
    </message>
    <message>
        <source>--finish|--rollback [--job=ID]</source>
        <translation>--finish|--rollback [--job=编号]</translation>
    </message>
    <message>
        <source>Finish or roll back the jobs that were cut short.</source>
        <translation>完成或回退中断了的作业。</translation>
    </message>
    <message>
        <source>Finishes or rolls back every job that was cut short (the program killed, the power
lost), or the one given with --job. Afterwards no work file, temporary name or
journal of the job is left. A finished job stays undoable. A page changed since the
job is left as it is; a rollback then keeps the job&apos;s journal, which holds the
page as it was.</source>
        <translation>完成或回退每一项中断了的作业（程序被终止、断电），或 --job 给出的那一项。之后作业的
工作文件、临时名称和作业日志都不再留下。完成的作业仍可撤销。作业之后被改动过的网页
保持原样；回退时它的作业日志（其中有它原来的内容）仍然保留。</translation>
    </message>
    <message>
        <source>Carry the jobs through to their end.</source>
        <translation>把作业进行到底。</translation>
    </message>
    <message>
        <source>Put everything back as it was before the jobs.</source>
        <translation>把一切恢复到作业之前的样子。</translation>
    </message>
    <message>
        <source>Only this job (see &apos;history&apos;).</source>
        <translation>只处理这项作业（见 history）。</translation>
    </message>
    <message>
        <source>[--job=ID]</source>
        <translation>[--job=编号]</translation>
    </message>
    <message>
        <source>Undo the last finished job, or the one given.</source>
        <translation>撤销最近完成的作业，或给出的那一项。</translation>
    </message>
    <message>
        <source>Pages get their old content back, files their old names. Nothing is done when
something the undo would touch has changed since the job.</source>
        <translation>网页恢复原来的内容，文件恢复原来的名字。作业之后改动过的文件在撤销的范围内时，
什么都不做。</translation>
    </message>
    <message>
        <source>The job to undo (see &apos;history&apos;).</source>
        <translation>要撤销的作业（见 history）。</translation>
    </message>
    <message>
        <source>[--keep-days=N] [--keep-jobs=N]
[--job=]ID</source>
        <translation>[--keep-days=天数] [--keep-jobs=项数]
[--job=]编号</translation>
    </message>
    <message>
        <source>List the journaled jobs or one of them; set how long they stay undoable.</source>
        <translation>列出记录的作业或其中一项；设定完成的作业可撤销多久。</translation>
    </message>
    <message>
        <source>Lists the journaled jobs, newest first, with the ID that &apos;undo&apos; and &apos;recover&apos; take
(it begins with the date and time the job started). Given an ID, shows that job:
its files, what an undo would change, and whether the undo can run now and if not,
why. Finished jobs are kept for undo until they are older than the days limit or
more finished jobs than the jobs limit are newer; the limits are kept in
quilvane.conf.</source>
        <translation>列出记录的作业，最新的在前，带有 undo 和 recover 所用的编号（以作业开始的日期和时间
开头）。给出编号时显示这项作业：它的文件、撤销会做的更改，以及现在能否撤销、为什么
不能。完成的作业保留到超过天数限制，或比它新的完成作业超过项数限制为止；限制保存在
quilvane.conf 中。</translation>
    </message>
    <message>
        <source>Show this job.</source>
        <translation>显示这项作业。</translation>
    </message>
    <message>
        <source>Keep finished jobs this many days (default 30).</source>
        <translation>完成的作业保留这么多天（默认 30）。</translation>
    </message>
    <message>
        <source>Keep at most this many finished jobs (default 20).</source>
        <translation>最多保留这么多项完成的作业（默认 20）。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a file; to number the files in it, give them (&apos;%1/*&apos;)</source>
        <translation>“%1”是文件夹，不是文件；要给其中的文件编号，请给出这些文件（如“%1/*”）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a file; to lower-case the names in it, use &apos;--folder=%1&apos; (add -r for everything below it)</source>
        <translation>“%1”是文件夹，不是文件；要把其中的名字改为小写，请用“--folder=%1”（加 -r 包括其下的全部）</translation>
    </message>
    <message>
        <source>--prefix=TEXT [OPTION]... FILE...</source>
        <translation>--prefix=文本 [选项]... 文件...</translation>
    </message>
    <message>
        <source>Rename files of one folder to prefix + running number + extension.</source>
        <translation>把同一文件夹中的文件改名为前缀 + 序号 + 扩展名。</translation>
    </message>
    <message>
        <source>The new name is PREFIX + running number + &apos;.&apos; + the extension (what follows the last
dot) in lower case; a name without one gets none. The number has as many digits as
the count of files plus one (9 files: 01 ... 09), or as the largest number when
that has more. --sort sets the order: given (the order of the arguments, the
default), name (by the bytes of the names), natural (as a person reads them: IMG_2
before IMG_10, case aside, by the locale&apos;s collation), mtime (oldest first) or size
(smallest first); equal times or sizes go by name.</source>
        <translation>新名字是 前缀 + 序号 + &apos;.&apos; + 扩展名（最后一个点之后的部分）的小写；没有扩展名的
文件新名字也没有。序号的位数是文件个数加一的位数（9 个文件：01 ... 09），最大的
序号位数更多时取它的位数。--sort 决定编号的顺序：given 按给出的顺序（默认），name
按名字的字节，natural 按人的读法（IMG_2 在 IMG_10 之前，不分大小写，依区域设置的
排序规则），mtime 最旧的在前，size 最小的在前；时间或大小相同时按名字排。</translation>
    </message>
    <message>
        <source>Text before the number (may be empty).</source>
        <translation>序号前的文字（可以为空）。</translation>
    </message>
    <message>
        <source>Order to number in (see above):</source>
        <translation>编号的顺序（见上）：</translation>
    </message>
    <message>
        <source>Number of the first file (default 1).</source>
        <translation>第一个文件的序号（默认 1）。</translation>
    </message>
    <message>
        <source>[OPTION]... FILE...
--folder=DIR [-r] [OPTION]...</source>
        <translation>[选项]... 文件...
--folder=目录 [-r] [选项]...</translation>
    </message>
    <message>
        <source>Give files (and folders) lower-case names.</source>
        <translation>把文件（和文件夹）的名字改为小写。</translation>
    </message>
    <message>
        <source>With --folder, every visible file and sub-folder of DIR (with --recursive, everything
below it) instead; DIR keeps its name. Names that would meet another entry&apos;s name are
refused; nothing is renamed then.</source>
        <translation>给出 --folder 时改的是目录中所有可见的文件和子文件夹（加 --recursive 时是其下的全部），
目录本身保持原名。会与其它名字相同的新名字被拒绝，此时不更改任何名字。</translation>
    </message>
    <message>
        <source>Lower-case the contents of this folder.</source>
        <translation>把这个目录中的名字改为小写。</translation>
    </message>
    <message>
        <source>With --folder: the whole tree below DIR.</source>
        <translation>与 --folder 一起：改目录下的整个树。</translation>
    </message>
    <message>
        <source>--image=IMAGE [--name=BASE] [OPTION]... PAGE...</source>
        <translation>--image=图像 [--name=名称] [选项]... 网页...</translation>
    </message>
    <message>
        <source>Give web pages a new body background.</source>
        <translation>给网页换上新的背景图像。</translation>
    </message>
    <message>
        <source>The image is stored beside the pages (one page: under the page&apos;s own name; several
pages of one folder: under --name) and every &lt;body&gt; tag is made to name it.
Frameset pages are left as they are.</source>
        <translation>图像存放在网页旁边：一个网页时以网页自己的名字命名，同一目录的多个网页时以 --name
命名；每个网页的 &lt;body&gt; 标签都改为用它作背景。多框架网页保持原样。</translation>
    </message>
    <message>
        <source>The background image (GIF or JPEG).</source>
        <translation>背景图像（GIF 或 JPEG）。</translation>
    </message>
    <message>
        <source>Base name, without extension, of the background file shared by several pages.</source>
        <translation>多个网页共用的背景文件名，不带扩展名。</translation>
    </message>
</context>
<context>
    <name>FileOperations</name>
    <message>
        <source>a missing file</source>
        <translation>不存在的文件</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>普通文件</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>命名管道（FIFO）</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字符设备</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>块设备</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊文件</translation>
    </message>
    <message>
        <source>&apos;%1&apos; changed after it was read (someone may be editing it); it was not replaced, so that those changes are not lost</source>
        <translation>“%1”在读取之后被改动过（也许有人正在编辑它）；为免丢失这些改动，没有替换它</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a regular file</source>
        <translation>“%1”是%2，不是普通文件</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>cannot keep the owner (user %1, group %2): %3</source>
        <translation>无法保留所有者（用户号%1、组号%2）：%3</translation>
    </message>
    <message>
        <source>cannot read the extended attributes: %1</source>
        <translation>无法读取扩展属性：%1</translation>
    </message>
    <message>
        <source>cannot remove the extended attribute %1: %2</source>
        <translation>无法去掉扩展属性%1：%2</translation>
    </message>
    <message>
        <source>cannot read the extended attribute %1: %2</source>
        <translation>无法读取扩展属性%1：%2</translation>
    </message>
    <message>
        <source>cannot keep the extended attribute %1: %2</source>
        <translation>无法保留扩展属性%1：%2</translation>
    </message>
    <message>
        <source>cannot keep the permissions %1: %2</source>
        <translation>无法保留权限%1：%2</translation>
    </message>
    <message>
        <source>cannot find &apos;%1&apos;: %2</source>
        <translation>找不到“%1”：%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has %2 hard links, so it can only be rewritten in place, but it is not writable: %3</source>
        <translation>“%1”有%2个硬链接，只能就地改写，但它不可写：%3</translation>
    </message>
    <message>
        <source>cannot replace &apos;%1&apos;: the folder &apos;%2&apos; is not writable: %3</source>
        <translation>无法替换“%1”：目录“%2”不可写：%3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; belongs to another user (user %2) and this program runs as user %3: replacing it would change its owner</source>
        <translation>“%1”属于另一用户（用户号%2），而本程序以用户号%3运行：替换它会改变它的所有者</translation>
    </message>
    <message>
        <source>&apos;%1&apos; belongs to group %2, which this program&apos;s user is not in: replacing it would change its group</source>
        <translation>“%1”属于组号%2，而本程序的用户不在该组中：替换它会改变它的组</translation>
    </message>
    <message>
        <source>cannot delete &apos;%1&apos;: %2</source>
        <translation>无法删除“%1”：%2</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos; to &apos;%2&apos;: %3</source>
        <translation>无法将“%1”更名为“%2”：%3</translation>
    </message>
    <message>
        <source>cannot create &apos;%1&apos;: %2</source>
        <translation>无法建立“%1”：%2</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>cannot put &apos;%1&apos; in place of &apos;%2&apos;: %3</source>
        <translation>无法用“%1”替换“%2”：%3</translation>
    </message>
    <message>
        <source>cannot rewrite &apos;%1&apos;: %2</source>
        <translation>无法改写“%1”：%2</translation>
    </message>
    <message>
        <source>cannot flush &apos;%1&apos; to the disk: %2</source>
        <translation>无法同步“%1”：%2</translation>
    </message>
    <message>
        <source>cannot link &apos;%1&apos; as &apos;%2&apos;: %3</source>
        <translation>无法为“%1”建立链接“%2”：%3</translation>
    </message>
    <message>
        <source>cannot create the folder &apos;%1&apos;: %2</source>
        <translation>无法建立文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>cannot remove the folder &apos;%1&apos;: %2</source>
        <translation>无法删除文件夹“%1”：%2</translation>
    </message>
</context>
<context>
    <name>FolderReader</name>
    <message>
        <source>cannot read the folder &apos;%1&apos;: %2</source>
        <translation>无法读取文件夹“%1”：%2</translation>
    </message>
</context>
<context>
    <name>JobCommands</name>
    <message>
        <source>background change</source>
        <translation>更改网页背景</translation>
    </message>
    <message>
        <source>numbering</source>
        <translation>顺序更名</translation>
    </message>
    <message>
        <source>lowercasing</source>
        <translation>小写更名</translation>
    </message>
    <message>
        <source>running</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>未完成</translation>
    </message>
    <message>
        <source>undo cut short</source>
        <translation>撤销中断</translation>
    </message>
    <message>
        <source>done</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>日志已损坏</translation>
    </message>
    <message>
        <source>job %1 (%2 in &apos;%3&apos;, %4 %5)</source>
        <translation>作业 %1（%2，目录“%3”，%4 %5）</translation>
    </message>
    <message>
        <source>page</source>
        <translation>个网页</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>个网页</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>项</translation>
    </message>
    <message>
        <source>entries</source>
        <translation>项</translation>
    </message>
    <message>
        <source>%1: old content back</source>
        <translation>%1：恢复原来的内容</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>--job needs a job ID</source>
        <translation>--job 须给出作业号</translation>
    </message>
    <message>
        <source>give either --finish or --rollback</source>
        <translation>须给出 --finish 或 --rollback 之一</translation>
    </message>
    <message>
        <source>No job needs recovery.</source>
        <translation>没有需要恢复的作业。</translation>
    </message>
    <message>
        <source>%1 is being run by another program</source>
        <translation>%1正由另一个程序进行</translation>
    </message>
    <message>
        <source>%1 is %2; there is nothing to recover</source>
        <translation>%1的状态是“%2”，没有需要恢复的</translation>
    </message>
    <message>
        <source>stopped %2 by %1; it still waits for &apos;quilvane-cli recover&apos;</source>
        <translation>收到 %1，已停止%2；它仍留待“quilvane-cli recover”处理</translation>
    </message>
    <message>
        <source>%1 had not changed anything yet; only its work files were removed.</source>
        <translation>%1尚未改动任何文件，只删除了它的工作文件。</translation>
    </message>
    <message>
        <source>Finished %1.</source>
        <translation>已完成%1。</translation>
    </message>
    <message>
        <source>Rolled back %1.</source>
        <translation>已恢复%1之前的样子。</translation>
    </message>
    <message>
        <source>these are left as they are:
%1</source>
        <translation>以下文件保持原样：
%1</translation>
    </message>
    <message>
        <source>%1 could not be finished; its journal is kept:
%2</source>
        <translation>%1没有能够完成，作业日志仍然保留：
%2</translation>
    </message>
    <message>
        <source>%1 could not be rolled back; its journal is kept:
%2</source>
        <translation>%1没有能够恢复原状，作业日志仍然保留：
%2</translation>
    </message>
    <message>
        <source>there is no finished job to undo</source>
        <translation>没有可以撤销的已完成作业</translation>
    </message>
    <message>
        <source>%1 is %2: run &apos;quilvane-cli recover --finish&apos; or &apos;quilvane-cli recover --rollback&apos; first</source>
        <translation>%1的状态是“%2”：请先运行“quilvane-cli recover --finish”或“quilvane-cli recover --rollback”</translation>
    </message>
    <message>
        <source>the undo of %2 was stopped by %1, and stopped again while going back; run &apos;quilvane-cli recover --finish&apos; to complete the undo or &apos;quilvane-cli recover --rollback&apos; to go back.</source>
        <translation>收到 %1，%2的撤销已停止；退回时再次被中断，请运行“quilvane-cli recover --finish”完成撤销，或“quilvane-cli recover --rollback”退回。</translation>
    </message>
    <message>
        <source>the undo of %2 was stopped by %1; everything is as it was before the undo</source>
        <translation>收到 %1，%2的撤销已停止，一切都回到撤销之前的样子</translation>
    </message>
    <message>
        <source>Undid %1.</source>
        <translation>已撤销%1。</translation>
    </message>
    <message>
        <source>cannot undo %1; nothing was changed:
%2</source>
        <translation>无法撤销%1，没有改动任何文件：
%2</translation>
    </message>
    <message>
        <source>the undo of %1 stopped:
%2
Run &apos;quilvane-cli recover --finish&apos; to complete it or &apos;quilvane-cli recover --rollback&apos; to go back.</source>
        <translation>%1的撤销中断了：
%2
请运行“quilvane-cli recover --finish”完成它，或“quilvane-cli recover --rollback”退回。</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>COMMAND</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>FILES</source>
        <translation>文件数</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>another program is running the job</source>
        <translation>另一个程序正在进行这项作业</translation>
    </message>
    <message>
        <source>the job was cut short; run &apos;quilvane-cli recover --finish&apos; or &apos;quilvane-cli recover --rollback&apos; first</source>
        <translation>作业中断了，请先运行“quilvane-cli recover --finish”或“quilvane-cli recover --rollback”</translation>
    </message>
    <message>
        <source>Job:</source>
        <translation>作业：</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>目录：</translation>
    </message>
    <message>
        <source>Started:</source>
        <translation>开始：</translation>
    </message>
    <message>
        <source>Ended:</source>
        <translation>结束：</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>状态：</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>文件数：</translation>
    </message>
    <message>
        <source>Undo would rename:</source>
        <translation>撤销将更名：</translation>
    </message>
    <message>
        <source>Undo is possible now: quilvane-cli undo --job %1</source>
        <translation>现在可以撤销：quilvane-cli undo --job %1</translation>
    </message>
    <message>
        <source>Undo is not possible now:</source>
        <translation>现在不能撤销：</translation>
    </message>
    <message>
        <source>--keep-days and --keep-jobs take no job</source>
        <translation>--keep-days 和 --keep-jobs 不能与作业一起给出</translation>
    </message>
    <message>
        <source>--%1 takes a whole number of 0 or more</source>
        <translation>--%1 的值须是 0 或更大的整数</translation>
    </message>
    <message>
        <source>Finished jobs are kept %1 days, at most %2 of them.</source>
        <translation>已完成的作业保留 %1 天，最多 %2 项。</translation>
    </message>
    <message>
        <source>No journaled job.</source>
        <translation>没有记录的作业。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is being changed by %2 in another program; try again when it has ended.</source>
        <translation>“%1”正由另一个程序的%2更改，请等它结束后再试。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has an unfinished %2 (started %3).
Run &apos;quilvane-cli recover --finish&apos; to finish it or &apos;quilvane-cli recover --rollback&apos; to roll it back (add &apos;--job %4&apos; for this job only).</source>
        <translation>“%1”中有一项未完成的%2（开始于 %3）。
请运行“quilvane-cli recover --finish”完成它，或“quilvane-cli recover --rollback”恢复原状（只处理这项作业时加上“--job %4”）。</translation>
    </message>
</context>
<context>
    <name>JobProblems</name>
    <message>
        <source>&apos;%1&apos; was changed after the job</source>
        <translation>“%1”在作业之后被改动过</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is gone</source>
        <translation>找不到“%1”</translation>
    </message>
    <message>
        <source>&apos;%1&apos; now holds another file</source>
        <translation>“%1”这个名字现在属于另一个文件</translation>
    </message>
    <message>
        <source>the journal lost the old content of &apos;%1&apos;</source>
        <translation>作业日志中没有“%1”原来的内容</translation>
    </message>
    <message>
        <source>undo job %2 first: it changed the same files in &apos;%1&apos; later</source>
        <translation>“%1”中之后的作业 %2 改动了同样的文件：请先撤销它</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
……另有 %1 项</translation>
    </message>
    <message>
        <source>The undo was cancelled; everything is as it was before it.</source>
        <translation>撤销已取消，一切都回到了撤销之前的样子。</translation>
    </message>
    <message>
        <source>Cannot undo; no file was changed:
%1</source>
        <translation>无法撤销，没有改动任何文件：
%1</translation>
    </message>
    <message>
        <source>The undo did not complete:
%1

The next time the program starts, the undo can be carried on or rolled back.</source>
        <translation>撤销没有完成：
%1

下次启动本程序时，可以继续撤销或退回。</translation>
    </message>
</context>
<context>
    <name>JobTitles</name>
    <message>
        <source>background change</source>
        <translation>更改网页背景</translation>
    </message>
    <message>
        <source>lowercasing</source>
        <translation>更名为小写</translation>
    </message>
    <message>
        <source>numbering with the prefix &apos;%1&apos;</source>
        <translation>按序更名，前缀“%1”</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>there is no job with the ID &apos;%1&apos;</source>
        <translation>没有编号为“%1”的作业</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a symbolic link; the journal is never used through one</source>
        <translation>“%1”是一个符号链接，本程序不会经由它读写作业日志</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a folder</source>
        <translation>“%1”不是文件夹</translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not belong to the current user</source>
        <translation>“%1”不属于当前用户</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a symbolic link; the settings are never used through one</source>
        <translation>“%1”是一个符号链接，本程序不会经由它读写设置</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a file of the current user</source>
        <translation>“%1”不是当前用户的文件</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;</source>
        <translation>无法写入“%1”</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>the journal&apos;s old content of &apos;%1&apos; was replaced; it is not put back</source>
        <translation>作业日志中“%1”原来的内容已被替换，不能放回</translation>
    </message>
    <message>
        <source>the journal holds no record of the old content of &apos;%1&apos; to check it against</source>
        <translation>作业日志中“%1”原来的内容没有记录，无法核对</translation>
    </message>
    <message>
        <source>the journal&apos;s old content of &apos;%1&apos; is damaged (its size or content differs from the record)</source>
        <translation>作业日志中“%1”原来的内容已损坏（长度或内容与记录不符）</translation>
    </message>
    <message>
        <source>the journal lost the old content of &apos;%1&apos;</source>
        <translation>作业日志中找不到“%1”原来的内容</translation>
    </message>
    <message>
        <source>cannot write the jobs&apos; journal (&apos;%1&apos;): %2</source>
        <translation>无法写入作业日志（%1）：%2</translation>
    </message>
    <message>
        <source>cannot lock &apos;%1&apos;</source>
        <translation>无法锁定“%1”</translation>
    </message>
    <message>
        <source>job %1 is being handled by another program</source>
        <translation>作业 %1 正由另一个程序处理</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2); its folder &apos;%3&apos; takes no new job until it is dealt with, and the old content it kept stays in the journal.</source>
        <translation>作业 %1 的日志已损坏（%2），它所在的目录“%3”在处理它之前不能用于新的作业；它保存的原来的内容留在作业日志中。</translation>
    </message>
    <message>
        <source>unknown: any</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; is in use by job %2 of another program; try again when it has ended.</source>
        <translation>目录“%1”正由另一个程序的作业 %2 使用，请等它结束后再试。</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; has an unfinished job (%2, ID %3); finish it or roll it back first: start the program again or run &apos;quilvane-cli recover&apos;.</source>
        <translation>目录“%1”中有一项未完成的作业（%2，编号 %3）。请先完成或撤销它：重新启动本程序，或运行 quilvane-cli recover。</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2): it cannot be finished, rolled back or undone automatically, and nothing was changed. Its journal, with the old content it kept, stays in &apos;%3&apos;.</source>
        <translation>作业 %1 的日志已损坏（%2），无法自动完成、回退或撤销；没有改动任何文件。它的日志（包括保存的原来的内容）留在“%3”。</translation>
    </message>
    <message>
        <source>this program does not know this kind of job (%1)</source>
        <translation>本程序不认识这种作业（%1）</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged and cannot be used</source>
        <translation>作业 %1 的日志已损坏，无法使用</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2): it cannot be finished or undone, and nothing was changed. A rollback puts back what its journal still names.</source>
        <translation>作业 %1 的日志已损坏（%2），无法完成或撤销；没有改动任何文件。回退可以恢复日志中仍然记得的名字。</translation>
    </message>
</context>
<context>
    <name>PageScan</name>
    <message>
        <source>the chosen page is a frameset; choose one of the pages it shows</source>
        <translation>您所选的文件为多框架，请选择其子页！</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is one of the program&apos;s work files, not a page to change</source>
        <translation>“%1”是本程序的工作文件，不能作为网页修改。</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <comment>a name alone on a line</comment>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>the names of these pages, or of their folder, are not UTF-8, which the program cannot handle; rename them first:</source>
        <translation>以下网页的文件名或所在目录名不是 UTF-8 编码，本程序无法处理，请先将其改名：</translation>
    </message>
    <message>
        <source>checking pages</source>
        <translation>正在检查网页</translation>
    </message>
    <message>
        <source>cannot find the page &apos;%1&apos;: %2</source>
        <translation>找不到网页“%1”：%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a page file</source>
        <translation>“%1”是%2，不是网页文件，请重新选择。</translation>
    </message>
</context>
<context>
    <name>Pages</name>
    <message>
        <source>the background file name &apos;%1&apos; holds invalid characters</source>
        <translation>背景文件名“%1”含有无效的字符</translation>
    </message>
    <message>
        <source>the background file name is empty</source>
        <translation>背景文件名不能为空</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>RenameCommands</name>
    <message>
        <source>nothing was renamed</source>
        <translation>没有更改任何文件</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos;: %2</source>
        <translation>无法更名“%1”：%2</translation>
    </message>
    <message>
        <source>while putting the names back: %1</source>
        <translation>恢复原名时出错：%1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has an unfinished job %2; run &apos;quilvane-cli recover&apos; first</source>
        <translation>“%1”中有一项未完成的作业 %2，请先运行 quilvane-cli recover</translation>
    </message>
    <message>
        <source>stopped by %1; every name was put back</source>
        <translation>收到 %1，已停止：所有文件已恢复原名</translation>
    </message>
    <message>
        <source>stopped by %1, and stopped again while putting the names back; the job waits for &apos;quilvane-cli recover --finish&apos; or &apos;quilvane-cli recover --rollback&apos;</source>
        <translation>收到 %1，已停止；恢复原名时再次被中断，作业留待“quilvane-cli recover --finish”或“quilvane-cli recover --rollback”处理</translation>
    </message>
    <message>
        <source>Nothing to rename.</source>
        <translation>没有需要更名的文件。</translation>
    </message>
    <message>
        <source>cancelled, nothing was renamed</source>
        <translation>已取消，没有更改任何文件</translation>
    </message>
    <message>
        <source>a rename failed; every name was put back</source>
        <translation>更名失败，所有文件已恢复原名</translation>
    </message>
    <message>
        <source>a rename failed and these names could not be put back:</source>
        <translation>更名失败，以下文件未能恢复原名：</translation>
    </message>
    <message>
        <source>  &apos;%1&apos; is now &apos;%2&apos;</source>
        <translation>  “%1”现名为“%2”</translation>
    </message>
    <message>
        <source>stopped; these names were not put back, and the job waits for &apos;quilvane-cli recover&apos;:</source>
        <translation>已停止，以下文件尚未恢复原名，作业留待“quilvane-cli recover”处理：</translation>
    </message>
    <message>
        <source>--prefix is required</source>
        <translation>必须给出 --prefix</translation>
    </message>
    <message>
        <source>no file given</source>
        <translation>没有给出文件</translation>
    </message>
    <message>
        <source>--start takes a whole number from 0 to 999999999</source>
        <translation>--start 的值须是 0 到 999999999 的整数</translation>
    </message>
    <message>
        <source>the files must lie in one folder</source>
        <translation>文件须在同一个文件夹中</translation>
    </message>
    <message>
        <source>Renamed %1 file.</source>
        <translation>已更名 %1 个文件。</translation>
    </message>
    <message>
        <source>Renamed %1 files.</source>
        <translation>已更名 %1 个文件。</translation>
    </message>
    <message>
        <source>Renamed %1 of %2 files.</source>
        <translation>%2 个文件中已更名 %1 个。</translation>
    </message>
    <message>
        <source>give either --folder or files</source>
        <translation>--folder 与文件只能给出其一</translation>
    </message>
    <message>
        <source>--folder is empty</source>
        <translation>--folder 的值为空</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a folder; to lower-case its own name, give it without --folder</source>
        <translation>“%1”不是文件夹；要把它自己的名字改为小写，请不带 --folder 给出它</translation>
    </message>
    <message>
        <source>Found %1 files; renamed %2 entries.</source>
        <translation>找到 %1 个文件，已更名 %2 项。</translation>
    </message>
    <message>
        <source>--recursive needs --folder</source>
        <translation>--recursive 须与 --folder 一起使用</translation>
    </message>
</context>
<context>
    <name>RenameJournal</name>
    <message>
        <source>&apos;%1&apos; is still named &apos;%2&apos;</source>
        <translation>“%1”仍然叫做“%2”</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not put back: it is under none of the names the journal still gives it</source>
        <translation>“%1”没有恢复原名：日志中仍然记得的名字都找不到它</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2) and cannot be read whole. Entries it still names: %3 of %4; back under their old names: %5. The journal stays in &apos;%6&apos; and keeps the folder from new jobs; remove it yourself once the files are as you want them.</source>
        <translation>作业 %1 的日志已损坏（%2），无法完整读取。日志中仍然记得的项目：%4 项中的 %3 项；已恢复原名：%5 项。日志留在“%6”，它的文件夹不接受新的作业；确认文件都已如您所愿后，请自行删除这份日志。</translation>
    </message>
    <message>
        <source>entries the journal no longer names, which may keep the names the job gave them: at most %1</source>
        <translation>日志中已不再记得、可能仍保留作业所给名字的项目：至多 %1 项</translation>
    </message>
</context>
<context>
    <name>RenameProblems</name>
    <message>
        <source>... and %1 more</source>
        <translation>……另有 %1 项</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos; to &apos;%2&apos;: that name is taken</source>
        <translation>“%1”不能更名为“%2”：已有同名的文件或文件夹</translation>
    </message>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; would both become &apos;%3&apos;</source>
        <translation>“%1”与“%2”将得到同一名称“%3”</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos; to &apos;%2&apos;: the file system cannot hold that name</source>
        <translation>“%1”不能更名为“%2”：文件系统不接受此名称</translation>
    </message>
    <message>
        <source>the prefix &apos;%1&apos; holds a path separator or &apos;..&apos;</source>
        <translation>前缀“%1”含有路径分隔符或“..”，会把文件移到别的文件夹</translation>
    </message>
    <message>
        <source>the names in the root folder &apos;%1&apos; are the system&apos;s own and may not be changed</source>
        <translation>根目录“%1”中的名称属于系统本身，不能更改</translation>
    </message>
    <message>
        <source>cannot find &apos;%1&apos;</source>
        <translation>找不到“%1”</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a file</source>
        <translation>“%1”是文件夹，不是文件</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is given more than once</source>
        <translation>“%1”被选择了两次</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>&apos;%1&apos; may be any of %2</source>
        <translation>“%1”的名称不是 UTF-8 编码，无法确定是哪一个文件：%2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; has an unfinished job (%2, ID %3); finish it or roll it back first: start the program again or run &apos;quilvane-cli recover&apos;</source>
        <translation>目录“%1”中有一项未完成的作业（%2，编号 %3），请先完成或撤销它：重新启动本程序，或运行 quilvane-cli recover</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was reported renamed to &apos;%2&apos; but kept its old name</source>
        <translation>“%1”未能更名为“%2”：文件系统报告成功，但名称没有改变</translation>
    </message>
    <message>
        <source>Cannot rename; no file was changed:
%1</source>
        <translation>无法更名，没有更改任何文件：
%1</translation>
    </message>
    <message>
        <source>The renaming failed; every file has its old name again:
%1</source>
        <translation>更名失败，所有文件已恢复原名：
%1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is now named &apos;%2&apos;</source>
        <translation>“%1”现名为“%2”</translation>
    </message>
    <message>
        <source>The renaming failed; these files did not get their old names back:
%1

Why:
%2</source>
        <translation>更名失败，以下文件未能恢复原名：
%1

原因：
%2</translation>
    </message>
    <message>
        <source>Cancelled: every file has the name it had before.</source>
        <translation>已取消，所有文件都保持原来的名字。</translation>
    </message>
</context>
<context>
    <name>RenameProgress</name>
    <message>
        <source>renaming</source>
        <translation>正在更名……</translation>
    </message>
    <message>
        <source>putting names back</source>
        <translation>正在恢复原名……</translation>
    </message>
    <message>
        <source>finding files</source>
        <translation>正在查找文件……</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>Try &apos;quilvane --help&apos; for more information.</source>
        <translation>请尝试执行“quilvane --help”来获取更多信息。</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>无效的选项“%1”</translation>
    </message>
    <message>
        <source>only one of --background, --number, --lowercase and --lowercase-folder may be given</source>
        <translation>--background、--number、--lowercase 和 --lowercase-folder 只能给出一个</translation>
    </message>
    <message>
        <source>--lowercase-folder needs a folder</source>
        <translation>--lowercase-folder 须给出一个文件夹</translation>
    </message>
    <message>
        <source>no files given</source>
        <translation>没有给出文件</translation>
    </message>
    <message>
        <source>--lowercase-folder takes one folder, not %1</source>
        <translation>--lowercase-folder 只接受一个文件夹，而不是 %1 个</translation>
    </message>
    <message>
        <source>Usage: quilvane [PAGE...]
       quilvane --background PAGE...
       quilvane --number FILE...
       quilvane --lowercase FILE...
       quilvane --lowercase-folder DIR
Opens Quilvane&apos;s windows; with files, the job&apos;s wizard opens with them chosen.

  --background PAGE...      change the background of these pages
  --number FILE...          rename these files in sequence
  --lowercase FILE...       give these files lower-case names
  --lowercase-folder DIR    give a folder&apos;s files and sub-folders lower-case names
  -h, --help                show this help and exit
  -V, --version             show the version and exit
  --                        every argument after it is a file
</source>
        <translation>用法：quilvane [网页]...
  或：quilvane --background 网页...
  或：quilvane --number 文件...
  或：quilvane --lowercase 文件...
  或：quilvane --lowercase-folder 文件夹
打开 Quilvane 的窗口；给出文件时，直接以这些文件打开相应的向导。

  --background 网页...       更换这些网页的背景
  --number 文件...           把这些文件按序更名
  --lowercase 文件...        把这些文件的名字改为小写
  --lowercase-folder 文件夹  把文件夹中的文件和子文件夹的名字改为小写
  -h, --help                 显示本帮助并退出
  -V, --version              显示版本并退出
  --                         其后的参数都是文件
</translation>
    </message>
</context>
<context>
    <name>TerminalProgress</name>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 小时 %2 分</translation>
    </message>
    <message>
        <source>%1 %2, %3/s</source>
        <translation>%1 %2，每秒 %3 个</translation>
    </message>
    <message>
        <source>%1 %2/%3 (%4%)</source>
        <translation>%1 %2/%3（%4%）</translation>
    </message>
    <message>
        <source>, %1/s, about %2 left</source>
        <translation>，每秒 %1 个，约剩 %2</translation>
    </message>
</context>
<context>
    <name>quilvane::AboutWindow</name>
    <message>
        <source>About %1</source>
        <translation>关于%1</translation>
    </message>
    <message>
        <source>1 May 2000</source>
        <translation>2000年05月01日</translation>
    </message>
    <message>
        <source>By Shen Shuyuan, Computer Science, Jiangcheng Institute of Technology</source>
        <translation>作者：沈书远（江澄理工学院计算机系）</translation>
    </message>
    <message>
        <source>This program is free of charge!</source>
        <translation>本软件完全免费！</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>系统信息(&amp;S)...</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>版本 %1.%2.%3</translation>
    </message>
    <message>
        <source>System information is not available now</source>
        <translation>此时系统信息不可用</translation>
    </message>
</context>
<context>
    <name>quilvane::ApplyWindow</name>
    <message>
        <source>Change the Files?</source>
        <translation>是否更改文件？</translation>
    </message>
    <message>
        <source>Change the files?</source>
        <translation>您确定要更改文件吗？</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>已更改</translation>
    </message>
    <message>
        <source>Undone: the pages and background files are as they were.</source>
        <translation>已撤销：网页和背景文件已恢复原样。</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Cancelled: no file was changed.</source>
        <translation>已取消，没有改动任何文件。</translation>
    </message>
    <message>
        <source>Cancelled: the pages and background files are as they were before.</source>
        <translation>已取消，网页和背景文件都已恢复原样。</translation>
    </message>
</context>
<context>
    <name>quilvane::ChooseFilesWindow</name>
    <message>
        <source>Cannot find &apos;%1&apos;</source>
        <translation>找不到“%1”</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a file</source>
        <translation>“%1”不是文件</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was chosen twice</source>
        <translation>“%1”被选择了两次</translation>
    </message>
    <message>
        <source>Please choose files from one folder!</source>
        <translation>请选择同一目录下的文件！</translation>
    </message>
    <message>
        <source>Please choose more than one file!</source>
        <translation>请选择多个文件！</translation>
    </message>
    <message>
        <source>This program is in use: it must not be changed!</source>
        <translation>本软件正在使用中，禁止修改本软件！</translation>
    </message>
    <message>
        <source>Folder of the chosen files</source>
        <translation>所选文件的目录</translation>
    </message>
    <message>
        <source>Chosen files</source>
        <translation>所选的文件</translation>
    </message>
</context>
<context>
    <name>quilvane::ChooseImagesWindow</name>
    <message>
        <source>Choose Backgrounds</source>
        <translation>批量选择背景</translation>
    </message>
    <message>
        <source>Image files (*.gif *.jpg *.jpeg);;GIF files (*.gif);;JPEG files (*.jpg)</source>
        <translation>图像文件 (*.gif *.jpg *.jpeg);;gif文件 (*.gif);;jpg文件 (*.jpg)</translation>
    </message>
    <message>
        <source>Choose images:</source>
        <translation>请选择图像文件</translation>
    </message>
</context>
<context>
    <name>quilvane::ChoosePagesWindow</name>
    <message>
        <source>Choose Backgrounds</source>
        <translation>批量选择背景</translation>
    </message>
    <message>
        <source>Web pages (*.html *.htm)</source>
        <translation>网页文件 (*.html *.htm)</translation>
    </message>
    <message>
        <source>Pages to change:</source>
        <translation>请选择所要修改的网页文件</translation>
    </message>
</context>
<context>
    <name>quilvane::CommonNameWindow</name>
    <message>
        <source>Enter a File Name</source>
        <translation>请输入文件名！</translation>
    </message>
    <message>
        <source>Name of the shared background file</source>
        <translation>公共背景文件的名字</translation>
    </message>
    <message>
        <source>Name of the shared background file:</source>
        <translation>将公共的网页背景文件命名为：</translation>
    </message>
    <message>
        <source>Note: leave out the extension; the chosen image gives it.</source>
        <translation>注：输入的文件名不要含扩展名，程序将根据您选择的背景文件来命名。</translation>
    </message>
</context>
<context>
    <name>quilvane::DialogProgress</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>quilvane::FileSelection</name>
    <message>
        <source>Files chosen: %1</source>
        <translation>您选取%1个文件</translation>
    </message>
</context>
<context>
    <name>quilvane::FolderWindow</name>
    <message>
        <source>Lowercase Names</source>
        <translation>更名为小写</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Folder path</source>
        <translation>目录路径</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>目录列表</translation>
    </message>
    <message>
        <source>Files of the folder</source>
        <translation>目录中的文件</translation>
    </message>
</context>
<context>
    <name>quilvane::JobRecovery</name>
    <message>
        <source>%1 (%2 items, folder &apos;%3&apos;, begun %4)</source>
        <translation>%1（%2 项，目录“%3”，开始于 %4）</translation>
    </message>
    <message>
        <source>The program stopped while it was undoing this job:
%1

Choose: go on undoing, or step back to how it was before the undo.</source>
        <translation>上次撤销这项作业时程序中断了：
%1

请选择：继续撤销，或退回到撤销之前的样子。</translation>
    </message>
    <message>
        <source>The last job was not finished:
%1

Choose: finish this job, or restore how it was before the job.</source>
        <translation>上次的作业没有完成：
%1

请选择：继续完成这项作业，或恢复到作业之前的样子。</translation>
    </message>
    <message>
        <source>Go on undoing</source>
        <translation>继续撤销</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>退回</translation>
    </message>
    <message>
        <source>Finish it</source>
        <translation>继续完成</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复原状</translation>
    </message>
    <message>
        <source>These files were left as they were:
%1</source>
        <translation>以下文件保持原样：
%1</translation>
    </message>
    <message>
        <source>This job had not changed any file yet and was cleared away:
%1</source>
        <translation>这项作业还没有改动任何文件，已把它清除：
%1</translation>
    </message>
    <message>
        <source>This job is undone:
%1</source>
        <translation>已撤销这项作业：
%1</translation>
    </message>
    <message>
        <source>Everything is back as it was before the undo:
%1</source>
        <translation>已退回到撤销之前的样子：
%1</translation>
    </message>
    <message>
        <source>This job is finished:
%1</source>
        <translation>这项作业已经完成：
%1</translation>
    </message>
    <message>
        <source>Everything is back as it was before the job:
%1</source>
        <translation>已恢复到作业之前的样子：
%1</translation>
    </message>
    <message>
        <source>This job could not %1:
%2

Its journal is kept; the next start asks again.</source>
        <translation>这项作业没有能够%1：
%2

作业日志仍然保留，下次启动时会再次询问。</translation>
    </message>
    <message>
        <source>The journal of this job is damaged (%2), and the job was not finished:
%1

What its journal still names can be put back; the rest keeps the names the job gave it.</source>
        <translation>这项作业的日志已损坏（%2），作业也没有完成：
%1

日志中仍然记得的名字可以恢复；其余的保留作业所给的名字。</translation>
    </message>
    <message>
        <source>Restore what can be read</source>
        <translation>恢复能读出的部分</translation>
    </message>
    <message>
        <source>This job cannot be recovered:
%1

%2</source>
        <translation>这项作业无法恢复：
%1

%2</translation>
    </message>
</context>
<context>
    <name>quilvane::LowercaseConfirmWindow</name>
    <message>
        <source>Lowercase Names</source>
        <translation>更名为小写</translation>
    </message>
    <message>
        <source>Rename?</source>
        <translation>确定是否更名</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>quilvane::LowercaseFilesWindow</name>
    <message>
        <source>Lowercase Names</source>
        <translation>更名为小写</translation>
    </message>
    <message>
        <source>All files (*.*)|*.*|GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp</source>
        <translation>所有文件 (*.*)|*.*|gif文件 (*.gif)|*.gif|jpg文件 (*.jpg)|*.jpg|BMP文件 (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Files to rename:</source>
        <translation>请选择所要更名的文件</translation>
    </message>
</context>
<context>
    <name>quilvane::LowercaseRenameWizard</name>
    <message>
        <source>Renaming undone</source>
        <translation>已撤销更名</translation>
    </message>
</context>
<context>
    <name>quilvane::MainWindow</name>
    <message>
        <source>About this program!</source>
        <translation>关于本软件！</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Welcome to Quilvane!</source>
        <translation>欢迎使用Quilvane！</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>背景选择</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>按序更名</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>小写更名</translation>
    </message>
    <message>
        <source>Welcome to numbering!</source>
        <translation>欢迎使用按序更名！</translation>
    </message>
    <message>
        <source>Choose what to rename!</source>
        <translation>请选择所要更名的方式!</translation>
    </message>
    <message>
        <source>Cannot read the main window&apos;s picture:
%1
(%2)</source>
        <translation>无法读取主窗口的图片文件：
%1
（%2）</translation>
    </message>
    <message>
        <source>Cannot find the main window&apos;s picture:
%1</source>
        <translation>找不到主窗口的图片文件：
%1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>    Copies the chosen background picture into the pages&apos; folder and updates the pages.</source>
        <translation>    将选择的背景文件，以网页文件名复制到网页文件所在的目录，同时对相关网页进行更新。</translation>
    </message>
    <message>
        <source>E.g. new names: &lt;keyword&gt;01.jpg    &lt;keyword&gt;02.jpg    &lt;keyword&gt;03.jpg</source>
        <translation>如：更名后的文件名为 &lt;关键字&gt;01.jpg    &lt;关键字&gt;02.jpg    &lt;关键字&gt;03.jpg</translation>
    </message>
</context>
<context>
    <name>quilvane::NumberConfirmWindow</name>
    <message>
        <source>Rename the Files?</source>
        <translation>是否更名？</translation>
    </message>
    <message>
        <source>Rename the files?</source>
        <translation>您确定是否更名吗？</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>quilvane::NumberFilesWindow</name>
    <message>
        <source>Sequential Names</source>
        <translation>顺序更名</translation>
    </message>
    <message>
        <source>Image files (*.gif *.jpg *.jpeg *.bmp);;</source>
        <translation>图像文件 (*.gif *.jpg *.jpeg *.bmp);;</translation>
    </message>
    <message>
        <source>GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp|All files (*.*)|*.*</source>
        <translation>gif文件 (*.gif)|*.gif|jpg文件 (*.jpg)|*.jpg|BMP文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*</translation>
    </message>
    <message>
        <source>Files to rename:</source>
        <translation>请选择所要更名的文件</translation>
    </message>
</context>
<context>
    <name>quilvane::PluginPreviewViewFactory</name>
    <message>
        <source>Cannot find the browser component &apos;%1&apos; (looked in: %2)</source>
        <translation>找不到网页浏览组件“%1”（查找过：%2）</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the folders looked in</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>Cannot load the browser component &apos;%1&apos;: %2</source>
        <translation>无法载入网页浏览组件“%1”：%2</translation>
    </message>
    <message>
        <source>it is not this program&apos;s browser component</source>
        <translation>它不是本程序的网页浏览组件</translation>
    </message>
</context>
<context>
    <name>quilvane::PrefixWindow</name>
    <message>
        <source>Enter a Prefix</source>
        <translation>输入前缀</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>前缀</translation>
    </message>
    <message>
        <source>Name prefix:</source>
        <translation>输入文件名的前缀</translation>
    </message>
</context>
<context>
    <name>quilvane::PreviewWindow</name>
    <message>
        <source>Choose an Image</source>
        <translation>选择图像</translation>
    </message>
    <message>
        <source>Choose an image:</source>
        <translation>请选择图像:</translation>
    </message>
    <message>
        <source>Note: this page&apos;s style sheet sets a background that covers the chosen image; it will not show after the change either.</source>
        <translation>注意：此网页的样式表设置了背景，会盖住所选的背景图片，更改后也看不到它。</translation>
    </message>
    <message>
        <source>The preview cannot show pages. </source>
        <translation>预览无法显示网页。</translation>
    </message>
    <message>
        <source>File %1</source>
        <translation>第%1个文件</translation>
    </message>
    <message>
        <source>File length: %1 bytes</source>
        <translation>文件长度为：%1字节</translation>
    </message>
    <message>
        <source>Chosen image</source>
        <translation>所选的图像</translation>
    </message>
    <message>
        <source>Preview of the page</source>
        <translation>网页预览</translation>
    </message>
</context>
<context>
    <name>quilvane::RenameConfirmWindow</name>
    <message>
        <source>Renamed</source>
        <translation>已更名</translation>
    </message>
</context>
<context>
    <name>quilvane::RenameMessages</name>
    <message>
        <source>Files changed: %1</source>
        <translation>您已更改 %1个文件!</translation>
    </message>
</context>
<context>
    <name>quilvane::RenamePreviewDialog</name>
    <message>
        <source>name unchanged</source>
        <translation>名称不变</translation>
    </message>
    <message>
        <source>hidden, not renamed</source>
        <translation>隐藏的项，不更名</translation>
    </message>
    <message>
        <source>special file, not renamed</source>
        <translation>特殊文件，不更名</translation>
    </message>
    <message>
        <source>link, not followed</source>
        <translation>链接，不进入其中</translation>
    </message>
    <message>
        <source>Rename Preview</source>
        <translation>更名预览</translation>
    </message>
    <message>
        <source>Folder: </source>
        <translation>文件夹：</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Old name</source>
        <translation>原名称</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>新名称</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>%1 items: %2 to rename, %3 keep their names.</source>
        <translation>共%1项：将更名%2项，保持原名%3项。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Names before and after</source>
        <translation>更名前后的名称</translation>
    </message>
</context>
<context>
    <name>quilvane::UndoRename</name>
    <message>
        <source>Renamed successfully!</source>
        <translation>更名成功！</translation>
    </message>
    <message>
        <source>Renaming undone: the files have their old names again.</source>
        <translation>已撤销更名，文件已恢复原名。</translation>
    </message>
</context>
</TS>
