<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>BackgroundChoice</name>
    <message>
        <source>&apos;%1&apos; already exists beside the pages, and the program needs that name for a work file; rename or move it first so that it is not overwritten</source>
        <translation>網頁所在的資料夾中已有檔案「%1」。本程式要用這個名字存放工作檔案，為免覆蓋您的檔案，請先將它改名或移走。</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>請輸入檔名</translation>
    </message>
    <message>
        <source>give the name without an extension</source>
        <translation>請不要輸入副檔名</translation>
    </message>
    <message>
        <source>a file name may hold none of \ / : * ? &quot; &lt; &gt; | nor control characters and may not end in a space; choose another name</source>
        <translation>檔名不能含有 \ / : * ? &quot; &lt; &gt; | 等字元或控制字元，也不能以空格結尾，請用其它檔名！</translation>
    </message>
    <message>
        <source>that file already exists; choose another name (&apos;%1&apos;)</source>
        <translation>該檔案已存在，請用其它檔名！（%1）</translation>
    </message>
    <message>
        <source>cannot find the image &apos;%1&apos;: %2</source>
        <translation>找不到影像檔案「%1」：%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not an image file</source>
        <translation>「%1」是%2，不是影像檔案，請重新選擇。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a GIF or JPEG image</source>
        <translation>「%1」不是GIF或JPEG影像，請選擇GIF或JPEG影像檔案。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a %2 image but its name does not end in %3: choose an image whose extension matches its content</source>
        <translation>「%1」是%2影像，但它的名字不以%3結尾：請選擇副檔名與內容相符的影像檔案。</translation>
    </message>
    <message>
        <source>the image may not lie in the program&apos;s folder</source>
        <translation>禁止選擇本軟體所在的資料夾下的影像檔案！</translation>
    </message>
    <message>
        <source>the image may not lie in the folder of the pages it is for</source>
        <translation>禁止選擇正在修改的資料夾下的影像檔案！</translation>
    </message>
    <message>
        <source>choose several image files</source>
        <translation>請選擇多個影像檔案！</translation>
    </message>
    <message>
        <source>the name of the image &apos;%1&apos;, or of its folder, is not UTF-8, which the program cannot handle; rename it first</source>
        <translation>影像檔案「%1」的檔名或所在資料夾名不是 UTF-8 編碼，本程式無法處理，請先將其改名。</translation>
    </message>
    <message>
        <source>the image &apos;%1&apos; has no extension, so its type cannot be told; choose a GIF or JPEG image</source>
        <translation>影像檔案「%1」沒有副檔名，無法確定它的類型，請選擇 GIF 或 JPEG 影像。</translation>
    </message>
</context>
<context>
    <name>BackgroundCommand</name>
    <message>
        <source>(no body tag)</source>
        <translation>（沒有 body 標籤）</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no background</comment>
        <translation>（無）</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>create</source>
        <translation>建立</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>替換</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is given more than once</source>
        <translation>「%1」被給出了兩次</translation>
    </message>
    <message>
        <source>no page given</source>
        <translation>沒有給出網頁</translation>
    </message>
    <message>
        <source>--image is required</source>
        <translation>必須給出 --image</translation>
    </message>
    <message>
        <source>--name is required for several pages</source>
        <translation>多個網頁須用 --name 給出背景檔名</translation>
    </message>
    <message>
        <source>--name is for several pages; one page&apos;s background file takes the page&apos;s own name</source>
        <translation>--name 只用於多個網頁；一個網頁的背景檔案以網頁自己的名字命名</translation>
    </message>
    <message>
        <source>the pages must lie in one folder</source>
        <translation>網頁須在同一個資料夾中</translation>
    </message>
    <message>
        <source>the program&apos;s own folder may not be changed while it runs</source>
        <translation>本軟體正在使用中，禁止修改本軟體！</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a frameset page; it is left as it is</source>
        <translation>「%1」是多框架網頁，保持原樣</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is the same page as &apos;%2&apos;; it is changed once</source>
        <translation>「%1」與「%2」是同一個網頁，只更改一次</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not an image; give --image a GIF or JPEG file</source>
        <translation>「%1」是資料夾，不是影像檔案；請用 --image 給出一個 GIF 或 JPEG 檔案</translation>
    </message>
    <message>
        <source>&apos;quilvane-cli undo --job %1&apos; puts the updated pages back.</source>
        <translation>用「quilvane-cli undo --job %1」可以讓已更新的網頁恢復原樣。</translation>
    </message>
    <message>
        <source>%1: background %2</source>
        <translation>%1：背景 %2</translation>
    </message>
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
        <source>the background file &apos;%1&apos; already exists but is not the page&apos;s background now; rename or move it first so that it is not overwritten</source>
        <translation>背景檔案「%1」已存在，但它不是該網頁現在的背景。為免覆蓋您的檔案，請先將它改名或移走。</translation>
    </message>
    <message>
        <source>no page or no image was chosen</source>
        <translation>沒有選擇網頁或影像，請返回重新選擇。</translation>
    </message>
    <message>
        <source>no page can be changed</source>
        <translation>沒有可以更改的網頁，請返回重新選擇。</translation>
    </message>
    <message>
        <source>the page cannot be changed: %1; no file was changed</source>
        <translation>網頁無法更改：%1。沒有改動任何檔案。</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; is not writable, so its pages cannot be changed: %2</source>
        <translation>資料夾「%1」不可寫，無法更改網頁：%2</translation>
    </message>
    <message>
        <source>cannot find the work image &apos;%1&apos;</source>
        <translation>找不到預覽用的影像檔案「%1」，請返回重新選擇影像。</translation>
    </message>
    <message>
        <source>the background file &apos;%1&apos; already exists; choose another name</source>
        <translation>背景檔案「%1」已存在，請用其它檔名！</translation>
    </message>
    <message>
        <source>the background file cannot be replaced: %1; no file was changed</source>
        <translation>背景檔案無法替換：%1。沒有改動任何檔案。</translation>
    </message>
    <message>
        <source>the change was not completed: %1</source>
        <translation>更改沒有完成：%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>no page was changed; every page is as it was</source>
        <translation>沒有網頁被更改，所有網頁保持原樣。</translation>
    </message>
    <message>
        <source>pages updated: %1</source>
        <translation>已更新的網頁：%1</translation>
    </message>
    <message>
        <source>pages not updated (as they were): %1</source>
        <translation>未更新的網頁（保持原樣）：%1</translation>
    </message>
    <message>
        <source>the background file &apos;%1&apos; was left in the folder: %2</source>
        <translation>背景檔案「%1」留在了資料夾中：%2</translation>
    </message>
    <message>
        <source>these work files could not be deleted: %1</source>
        <translation>以下工作檔案未能刪除：%1</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; is in UTF-16, which the program cannot change; it is left as it was and no background file was made</source>
        <translation>網頁「%1」是 UTF-16 編碼的，本程式無法更改這種網頁。網頁保持原樣，沒有生成背景檔案。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has no &lt;body&gt; tag, so it cannot take a background; it is left as it was and no background file was made</source>
        <translation>網頁「%1」中沒有 &lt;body&gt; 標記，無法設定背景。網頁保持原樣，沒有生成背景檔案。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; is in UTF-16, which the program cannot change; it is left as it was</source>
        <translation>網頁「%1」是 UTF-16 編碼的，本程式無法更改，保持原樣。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has no &lt;body&gt; tag; it is left as it was</source>
        <translation>網頁「%1」中沒有 &lt;body&gt; 標記，保持原樣。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; is a frameset page; it is left as it was</source>
        <translation>網頁「%1」是多框架網頁，保持原樣。</translation>
    </message>
    <message>
        <source>The chosen image was copied as %1 into the pages&apos; folder (%2), and the chosen pages were updated.</source>
        <translation>已將選擇的背景檔案複製命名為%1存在網頁所在的資料夾(%2)中。同時對所選擇的網頁進行更新。</translation>
    </message>
    <message>
        <source>cannot make a temporary folder: %1</source>
        <translation>無法建立臨時資料夾：%1</translation>
    </message>
    <message>
        <source>rewriting pages</source>
        <translation>正在改寫網頁</translation>
    </message>
    <message>
        <source>cancelled; no page was changed</source>
        <translation>已取消，網頁均未改動</translation>
    </message>
    <message>
        <source>not every new page was made; no page was changed</source>
        <translation>新網頁尚未全部生成，網頁均未改動</translation>
    </message>
    <message>
        <source>%1; no page was changed</source>
        <translation>%1。網頁均未改動</translation>
    </message>
    <message>
        <source>%1; the other pages are as they were</source>
        <translation>%1。其餘網頁保持原樣</translation>
    </message>
    <message>
        <source>replacing pages</source>
        <translation>正在替換網頁</translation>
    </message>
    <message>
        <source>the work file &apos;%1&apos; could not be deleted: %2</source>
        <translation>工作檔案「%1」未能刪除：%2</translation>
    </message>
    <message>
        <source>%2 of %1 pages were updated, the others are as they were: %3</source>
        <translation>%1個網頁中已有%2個更新，其餘網頁保持原樣：%3</translation>
    </message>
    <message>
        <source>every page was updated, but not confirmed written to the disk: %1</source>
        <translation>網頁已全部更新，但無法確認已寫入磁碟：%1</translation>
    </message>
    <message>
        <source>the copy &apos;%2&apos; of the page &apos;%1&apos; as it was could not be deleted: %3</source>
        <translation>網頁「%1」原內容的副本「%2」未能刪除：%3</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; as it was is kept in &apos;%2&apos;: %3</source>
        <translation>網頁「%1」的原內容儲存在「%2」中：%3</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>無法讀取「%1」：%2</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has the name of a work file and cannot be rewritten</source>
        <translation>網頁「%1」與工作檔案同名，無法改寫</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>無法寫入「%1」：%2</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has the name of a preview file and cannot be previewed</source>
        <translation>網頁「%1」與預覽檔案同名，無法預覽</translation>
    </message>
    <message>
        <source>changing pages</source>
        <translation>正在更改網頁</translation>
    </message>
    <message>
        <source>putting pages back</source>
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
    <name>PageScan</name>
    <message>
        <source>the chosen page is a frameset; choose one of the pages it shows</source>
        <translation>您所選的檔案為多框架，請選擇其子頁！</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is one of the program&apos;s work files, not a page to change</source>
        <translation>「%1」是本程式的工作檔案，不能作為網頁修改。</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <comment>a name alone on a line</comment>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>the names of these pages, or of their folder, are not UTF-8, which the program cannot handle; rename them first:</source>
        <translation>以下網頁的檔名或所在資料夾名不是 UTF-8 編碼，本程式無法處理，請先將其改名：</translation>
    </message>
    <message>
        <source>checking pages</source>
        <translation>正在檢查網頁</translation>
    </message>
    <message>
        <source>cannot find the page &apos;%1&apos;: %2</source>
        <translation>找不到網頁「%1」：%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a page file</source>
        <translation>「%1」是%2，不是網頁檔案，請重新選擇。</translation>
    </message>
</context>
<context>
    <name>Pages</name>
    <message>
        <source>the background file name &apos;%1&apos; holds invalid characters</source>
        <translation>背景檔名「%1」含有無效的字元</translation>
    </message>
    <message>
        <source>the background file name is empty</source>
        <translation>背景檔名不能為空</translation>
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
    <name>StartOptions</name>
    <message>
        <source>Try &apos;quilvane --help&apos; for more information.</source>
        <translation>請嘗試執行「quilvane --help」來取得更多資訊。</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>無效的選項「%1」</translation>
    </message>
    <message>
        <source>only one of --background, --number, --lowercase and --lowercase-folder may be given</source>
        <translation>--background、--number、--lowercase 和 --lowercase-folder 只能給出一個</translation>
    </message>
    <message>
        <source>--lowercase-folder needs a folder</source>
        <translation>--lowercase-folder 須給出一個資料夾</translation>
    </message>
    <message>
        <source>no files given</source>
        <translation>沒有給出檔案</translation>
    </message>
    <message>
        <source>--lowercase-folder takes one folder, not %1</source>
        <translation>--lowercase-folder 只接受一個資料夾，而不是 %1 個</translation>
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
        <translation>用法：quilvane [網頁]...
  或：quilvane --background 網頁...
  或：quilvane --number 檔案...
  或：quilvane --lowercase 檔案...
  或：quilvane --lowercase-folder 資料夾
開啟 Quilvane 的視窗；給出檔案時，直接以這些檔案開啟相應的嚮導。

  --background 網頁...       更換這些網頁的背景
  --number 檔案...           把這些檔案按序更名
  --lowercase 檔案...        把這些檔案的名字改為小寫
  --lowercase-folder 資料夾  把資料夾中的檔案和子資料夾的名字改為小寫
  -h, --help                 顯示本幫助並結束
  -V, --version              顯示版本並結束
  --                         其後的引數都是檔案
</translation>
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
