<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>BackgroundCommand</name>
    <message>
        <source>stopped by %1; every file is as it was before the job</source>
        <translation>收到 %1，已停止：所有檔案都已恢復原樣</translation>
    </message>
    <message>
        <source>stopped by %1, and stopped again while putting the files back; the job waits for &apos;quilvane-cli recover --rollback&apos;</source>
        <translation>收到 %1，已停止；恢復檔案時再次被中斷，作業留待「quilvane-cli recover --rollback」處理</translation>
    </message>
</context>
<context>
    <name>BackgroundJob</name>
    <message>
        <source>Changing pages</source>
        <translation>正在更改網頁</translation>
    </message>
    <message>
        <source>Putting pages back</source>
        <translation>正在恢復網頁</translation>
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
        <translation>確定</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <comment>confirm a change, wide caption</comment>
        <translation>確  定</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <comment>start renaming</comment>
        <translation>開始更名</translation>
    </message>
    <message>
        <source>Subfol&amp;ders too</source>
        <comment>also rename the sub-folders</comment>
        <translation>更改子資料夾</translation>
    </message>
    <message>
        <source>Chosen &amp;files</source>
        <comment>rename the chosen files</comment>
        <translation>選擇的檔案</translation>
    </message>
    <message>
        <source>A fol&amp;der</source>
        <comment>rename a folder&apos;s contents</comment>
        <translation>選擇的資料夾</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <comment>take the change back</comment>
        <translation>復原</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <comment>open the file dialog for pages</comment>
        <translation>選擇網頁</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <comment>open the file dialog for images</comment>
        <translation>選擇影像</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <comment>open the file dialog for files</comment>
        <translation>選擇檔案</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>磁碟機</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>捷徑</translation>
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
        <translation>關於%1</translation>
    </message>
    <message>
        <source>1 May 2000</source>
        <translation>2000年05月01日</translation>
    </message>
    <message>
        <source>By Shen Shuyuan, Computer Science, Jiangcheng Institute of Technology</source>
        <translation>作者：沈書遠（江澄理工學院計算機系）</translation>
    </message>
    <message>
        <source>This program is free of charge!</source>
        <translation>本軟體完全免費！</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>系統資訊(&amp;S)...</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>版本 %1.%2.%3</translation>
    </message>
    <message>
        <source>System information is not available now</source>
        <translation>此時系統資訊不可用</translation>
    </message>
</context>
<context>
    <name>quilvane::ApplyWindow</name>
    <message>
        <source>Change the Files?</source>
        <translation>是否更改檔案？</translation>
    </message>
    <message>
        <source>Change the files?</source>
        <translation>您確定要更改檔案嗎？</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>已更改</translation>
    </message>
    <message>
        <source>Undone: the pages and background files are as they were.</source>
        <translation>已復原：網頁和背景檔案已恢復原樣。</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Cancelled: no file was changed.</source>
        <translation>已取消，沒有改動任何檔案。</translation>
    </message>
    <message>
        <source>Cancelled: the pages and background files are as they were before.</source>
        <translation>已取消，網頁和背景檔案都已恢復原樣。</translation>
    </message>
</context>
<context>
    <name>quilvane::ChooseFilesWindow</name>
    <message>
        <source>Cannot find &apos;%1&apos;</source>
        <translation>找不到「%1」</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a file</source>
        <translation>「%1」不是檔案</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was chosen twice</source>
        <translation>「%1」被選擇了兩次</translation>
    </message>
    <message>
        <source>Please choose files from one folder!</source>
        <translation>請選擇同一資料夾下的檔案！</translation>
    </message>
    <message>
        <source>Please choose more than one file!</source>
        <translation>請選擇多個檔案！</translation>
    </message>
    <message>
        <source>This program is in use: it must not be changed!</source>
        <translation>本軟體正在使用中，禁止修改本軟體！</translation>
    </message>
    <message>
        <source>Folder of the chosen files</source>
        <translation>所選檔案的資料夾</translation>
    </message>
    <message>
        <source>Chosen files</source>
        <translation>所選的檔案</translation>
    </message>
</context>
<context>
    <name>quilvane::ChooseImagesWindow</name>
    <message>
        <source>Choose Backgrounds</source>
        <translation>批次選擇背景</translation>
    </message>
    <message>
        <source>Image files (*.gif *.jpg *.jpeg);;GIF files (*.gif);;JPEG files (*.jpg)</source>
        <translation>影像檔案 (*.gif *.jpg *.jpeg);;gif檔案 (*.gif);;jpg檔案 (*.jpg)</translation>
    </message>
    <message>
        <source>Choose images:</source>
        <translation>請選擇影像檔案</translation>
    </message>
</context>
<context>
    <name>quilvane::ChoosePagesWindow</name>
    <message>
        <source>Choose Backgrounds</source>
        <translation>批次選擇背景</translation>
    </message>
    <message>
        <source>Web pages (*.html *.htm)</source>
        <translation>網頁檔案 (*.html *.htm)</translation>
    </message>
    <message>
        <source>Pages to change:</source>
        <translation>請選擇所要修改的網頁檔案</translation>
    </message>
</context>
<context>
    <name>quilvane::CommonNameWindow</name>
    <message>
        <source>Enter a File Name</source>
        <translation>請輸入檔名！</translation>
    </message>
    <message>
        <source>Name of the shared background file</source>
        <translation>公共背景檔案的名字</translation>
    </message>
    <message>
        <source>Name of the shared background file:</source>
        <translation>將公共的網頁背景檔案命名為：</translation>
    </message>
    <message>
        <source>Note: leave out the extension; the chosen image gives it.</source>
        <translation>注：輸入的檔名不要含副檔名，程式將根據您選擇的背景檔案來命名。</translation>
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
        <translation>您選取%1個檔案</translation>
    </message>
</context>
<context>
    <name>quilvane::FolderWindow</name>
    <message>
        <source>Lowercase Names</source>
        <translation>更名為小寫</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Folder path</source>
        <translation>資料夾路徑</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>磁碟機</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>資料夾清單</translation>
    </message>
    <message>
        <source>Files of the folder</source>
        <translation>資料夾中的檔案</translation>
    </message>
</context>
<context>
    <name>quilvane::JobRecovery</name>
    <message>
        <source>%1 (%2 items, folder &apos;%3&apos;, begun %4)</source>
        <translation>%1（%2 項，資料夾「%3」，開始於 %4）</translation>
    </message>
    <message>
        <source>The program stopped while it was undoing this job:
%1

Choose: go on undoing, or step back to how it was before the undo.</source>
        <translation>上次復原這項作業時程式中斷了：
%1

請選擇：繼續復原，或退回到復原之前的樣子。</translation>
    </message>
    <message>
        <source>The last job was not finished:
%1

Choose: finish this job, or restore how it was before the job.</source>
        <translation>上次的作業沒有完成：
%1

請選擇：繼續完成這項作業，或恢復到作業之前的樣子。</translation>
    </message>
    <message>
        <source>Go on undoing</source>
        <translation>繼續復原</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>退回</translation>
    </message>
    <message>
        <source>Finish it</source>
        <translation>繼續完成</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢復原狀</translation>
    </message>
    <message>
        <source>These files were left as they were:
%1</source>
        <translation>以下檔案保持原樣：
%1</translation>
    </message>
    <message>
        <source>This job had not changed any file yet and was cleared away:
%1</source>
        <translation>這項作業還沒有改動任何檔案，已把它清除：
%1</translation>
    </message>
    <message>
        <source>This job is undone:
%1</source>
        <translation>已復原這項作業：
%1</translation>
    </message>
    <message>
        <source>Everything is back as it was before the undo:
%1</source>
        <translation>已退回到復原之前的樣子：
%1</translation>
    </message>
    <message>
        <source>This job is finished:
%1</source>
        <translation>這項作業已經完成：
%1</translation>
    </message>
    <message>
        <source>Everything is back as it was before the job:
%1</source>
        <translation>已恢復到作業之前的樣子：
%1</translation>
    </message>
    <message>
        <source>This job could not %1:
%2

Its journal is kept; the next start asks again.</source>
        <translation>這項作業沒有能夠%1：
%2

作業日誌仍然保留，下次啟動時會再次詢問。</translation>
    </message>
</context>
<context>
    <name>quilvane::LowercaseConfirmWindow</name>
    <message>
        <source>Lowercase Names</source>
        <translation>更名為小寫</translation>
    </message>
    <message>
        <source>Rename?</source>
        <translation>確定是否更名</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
</context>
<context>
    <name>quilvane::LowercaseFilesWindow</name>
    <message>
        <source>Lowercase Names</source>
        <translation>更名為小寫</translation>
    </message>
    <message>
        <source>All files (*.*)|*.*|GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp</source>
        <translation>所有檔案 (*.*)|*.*|gif檔案 (*.gif)|*.gif|jpg檔案 (*.jpg)|*.jpg|BMP檔案 (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Files to rename:</source>
        <translation>請選擇所要更名的檔案</translation>
    </message>
</context>
<context>
    <name>quilvane::LowercaseRenameWizard</name>
    <message>
        <source>Renaming undone</source>
        <translation>已復原更名</translation>
    </message>
</context>
<context>
    <name>quilvane::MainWindow</name>
    <message>
        <source>About this program!</source>
        <translation>關於本軟體！</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Welcome to Quilvane!</source>
        <translation>歡迎使用Quilvane！</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>背景選擇</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>按序更名</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>小寫更名</translation>
    </message>
    <message>
        <source>Welcome to numbering!</source>
        <translation>歡迎使用按序更名！</translation>
    </message>
    <message>
        <source>Choose what to rename!</source>
        <translation>請選擇所要更名的方式!</translation>
    </message>
    <message>
        <source>Cannot read the main window&apos;s picture:
%1
(%2)</source>
        <translation>無法讀取主視窗的圖片檔案：
%1
（%2）</translation>
    </message>
    <message>
        <source>Cannot find the main window&apos;s picture:
%1</source>
        <translation>找不到主視窗的圖片檔案：
%1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>    Copies the chosen background picture into the pages&apos; folder and updates the pages.</source>
        <translation>    將選擇的背景檔案，以網頁檔名複製到網頁檔案所在的資料夾，同時對相關網頁進行更新。</translation>
    </message>
    <message>
        <source>E.g. new names: &lt;keyword&gt;01.jpg    &lt;keyword&gt;02.jpg    &lt;keyword&gt;03.jpg</source>
        <translation>如：更名後的檔名為 &lt;關鍵字&gt;01.jpg    &lt;關鍵字&gt;02.jpg    &lt;關鍵字&gt;03.jpg</translation>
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
        <translation>您確定是否更名嗎？</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
</context>
<context>
    <name>quilvane::NumberFilesWindow</name>
    <message>
        <source>Sequential Names</source>
        <translation>順序更名</translation>
    </message>
    <message>
        <source>Image files (*.gif *.jpg *.jpeg *.bmp);;</source>
        <translation>影像檔案 (*.gif *.jpg *.jpeg *.bmp);;</translation>
    </message>
    <message>
        <source>GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp|All files (*.*)|*.*</source>
        <translation>gif檔案 (*.gif)|*.gif|jpg檔案 (*.jpg)|*.jpg|BMP檔案 (*.bmp)|*.bmp|所有檔案 (*.*)|*.*</translation>
    </message>
    <message>
        <source>Files to rename:</source>
        <translation>請選擇所要更名的檔案</translation>
    </message>
</context>
<context>
    <name>quilvane::PluginPreviewViewFactory</name>
    <message>
        <source>Cannot find the browser component &apos;%1&apos; (looked in: %2)</source>
        <translation>找不到網頁瀏覽元件「%1」（找過：%2）</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the folders looked in</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>Cannot load the browser component &apos;%1&apos;: %2</source>
        <translation>無法載入網頁瀏覽元件「%1」：%2</translation>
    </message>
    <message>
        <source>it is not this program&apos;s browser component</source>
        <translation>它不是本程式的網頁瀏覽元件</translation>
    </message>
</context>
<context>
    <name>quilvane::PrefixWindow</name>
    <message>
        <source>Enter a Prefix</source>
        <translation>輸入字首</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>字首</translation>
    </message>
    <message>
        <source>Name prefix:</source>
        <translation>輸入檔名的字首</translation>
    </message>
</context>
<context>
    <name>quilvane::PreviewWindow</name>
    <message>
        <source>Choose an Image</source>
        <translation>選擇影像</translation>
    </message>
    <message>
        <source>Choose an image:</source>
        <translation>請選擇影像:</translation>
    </message>
    <message>
        <source>Note: this page&apos;s style sheet sets a background that covers the chosen image; it will not show after the change either.</source>
        <translation>注意：此網頁的樣式表設定了背景，會蓋住所選的背景圖片，更改後也看不到它。</translation>
    </message>
    <message>
        <source>The preview cannot show pages. </source>
        <translation>預覽無法顯示網頁。</translation>
    </message>
    <message>
        <source>File %1</source>
        <translation>第%1個檔案</translation>
    </message>
    <message>
        <source>File length: %1 bytes</source>
        <translation>檔案長度為：%1位元組</translation>
    </message>
    <message>
        <source>Chosen image</source>
        <translation>所選的影像</translation>
    </message>
    <message>
        <source>Preview of the page</source>
        <translation>網頁預覽</translation>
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
        <translation>您已更改 %1個檔案!</translation>
    </message>
</context>
<context>
    <name>quilvane::RenamePreviewDialog</name>
    <message>
        <source>name unchanged</source>
        <translation>名稱不變</translation>
    </message>
    <message>
        <source>hidden, not renamed</source>
        <translation>隱藏的項目，不更名</translation>
    </message>
    <message>
        <source>special file, not renamed</source>
        <translation>特殊檔案，不更名</translation>
    </message>
    <message>
        <source>link, not followed</source>
        <translation>連結，不進入其中</translation>
    </message>
    <message>
        <source>Rename Preview</source>
        <translation>更名預覽</translation>
    </message>
    <message>
        <source>Folder: </source>
        <translation>資料夾：</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Old name</source>
        <translation>原名稱</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>新名稱</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>%1 items: %2 to rename, %3 keep their names.</source>
        <translation>共%1項：將更名%2項，保持原名%3項。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Names before and after</source>
        <translation>更名前後的名稱</translation>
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
        <translation>已復原更名，檔案已恢復原名。</translation>
    </message>
</context>
</TS>
