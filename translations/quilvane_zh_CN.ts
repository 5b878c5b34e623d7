<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BackgroundCommand</name>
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
        <source>Changing pages</source>
        <translation>正在更改网页</translation>
    </message>
    <message>
        <source>Putting pages back</source>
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
