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
        <source>%1; the other pages are as they were</source>
        <translation>%1。其余网页保持原样</translation>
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
