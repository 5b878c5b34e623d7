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
        <translation>網頁「%1」是 UTF-16 編碼的，本程式無法更改這種網頁。網頁保持原樣，沒有產生背景檔案。</translation>
    </message>
    <message>
        <source>the page &apos;%1&apos; has no &lt;body&gt; tag, so it cannot take a background; it is left as it was and no background file was made</source>
        <translation>網頁「%1」中沒有 &lt;body&gt; 標記，無法設定背景。網頁保持原樣，沒有產生背景檔案。</translation>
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
        <translation>無法建立暫存資料夾：%1</translation>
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
        <translation>新網頁尚未全部產生，網頁均未改動</translation>
    </message>
    <message>
        <source>%1; no page was changed</source>
        <translation>%1。網頁均未改動</translation>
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
    <name>CommandLine</name>
    <message>
        <source>Try &apos;%1&apos; for more information.</source>
        <translation>請嘗試執行「%1」來取得更多資訊。</translation>
    </message>
    <message>
        <source>Exit status: 0 done; 1 refused or failed; 2 wrong usage.</source>
        <translation>結束狀態：0 完成；1 拒絕執行或失敗；2 用法有誤。</translation>
    </message>
    <message>
        <source>Usage: quilvane-cli COMMAND [OPTION]... [FILE]...</source>
        <translation>用法：quilvane-cli 命令 [選項]... [檔案]...</translation>
    </message>
    <message>
        <source>  or:  quilvane-cli --help | --version</source>
        <translation>  或：quilvane-cli --help | --version</translation>
    </message>
    <message>
        <source>Change a web site kept on disk: page backgrounds and file names.</source>
        <translation>改動儲存在磁碟上的網站：網頁的背景和檔案的名稱。</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>選項：</translation>
    </message>
    <message>
        <source>Run &apos;quilvane-cli COMMAND --help&apos; for a command&apos;s options.</source>
        <translation>各命令的選項見「quilvane-cli 命令 --help」。</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>無效的選項「%1」</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>選項「%1」需要一個值</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes no value</source>
        <translation>選項「%1」不帶值</translation>
    </message>
    <message>
        <source>--%1 takes one of %2</source>
        <translation>--%1 的值須是 %2 之一</translation>
    </message>
    <message>
        <source>an empty file name</source>
        <translation>檔名為空</translation>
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
        <translation>沒有給出命令</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>未知的命令「%1」</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>Show what would change; change nothing.</source>
        <translation>只顯示將做的更改，不改動任何檔案。</translation>
    </message>
    <message>
        <source>Also read names from standard input, each ended by NUL (find -print0).</source>
        <translation>另從標準輸入讀取名字，每個以 NUL 位元組結尾（find -print0）。</translation>
    </message>
    <message>
        <source>Print a line for each change as it is made.</source>
        <translation>每做一項更改就顯示一行。</translation>
    </message>
    <message>
        <source>Print JSON (see the manual page).</source>
        <translation>以 JSON 輸出（見手冊頁）。</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>顯示本說明並結束。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>顯示版本並結束。</translation>
    </message>
    <message>
        <source>create</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>replace</source>
        <translation>替換</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>put back</source>
        <translation>放回</translation>
    </message>
    <message>
        <source>Undo would give back the old content of:</source>
        <translation>復原將恢復原來的內容：</translation>
    </message>
    <message>
        <source>Undo would put back:</source>
        <translation>復原將放回：</translation>
    </message>
    <message>
        <source>Undo would remove:</source>
        <translation>復原將刪除：</translation>
    </message>
    <message>
        <source>--finish|--rollback [--job=ID]</source>
        <translation>--finish|--rollback [--job=編號]</translation>
    </message>
    <message>
        <source>Finish or roll back the jobs that were cut short.</source>
        <translation>完成或回退中斷了的作業。</translation>
    </message>
    <message>
        <source>Finishes or rolls back every job that was cut short (the program killed, the power
lost), or the one given with --job. Afterwards no work file, temporary name or
journal of the job is left. A finished job stays undoable. A page changed since the
job is left as it is; a rollback then keeps the job&apos;s journal, which holds the
page as it was.</source>
        <translation>完成或回退每一項中斷了的作業（程式被終止、斷電），或 --job 給出的那一項。之後作業的
工作檔案、臨時名稱和作業日誌都不再留下。完成的作業仍可復原。作業之後被改動過的網頁
保持原樣；回退時它的作業日誌（其中有它原來的內容）仍然保留。</translation>
    </message>
    <message>
        <source>Carry the jobs through to their end.</source>
        <translation>把作業進行到底。</translation>
    </message>
    <message>
        <source>Put everything back as it was before the jobs.</source>
        <translation>把一切恢復到作業之前的樣子。</translation>
    </message>
    <message>
        <source>Only this job (see &apos;history&apos;).</source>
        <translation>只處理這項作業（見 history）。</translation>
    </message>
    <message>
        <source>[--job=ID]</source>
        <translation>[--job=編號]</translation>
    </message>
    <message>
        <source>Undo the last finished job, or the one given.</source>
        <translation>復原最近完成的作業，或給出的那一項。</translation>
    </message>
    <message>
        <source>Pages get their old content back, files their old names. Nothing is done when
something the undo would touch has changed since the job.</source>
        <translation>網頁恢復原來的內容，檔案恢復原來的名字。作業之後改動過的檔案在復原的範圍內時，
什麼都不做。</translation>
    </message>
    <message>
        <source>The job to undo (see &apos;history&apos;).</source>
        <translation>要復原的作業（見 history）。</translation>
    </message>
    <message>
        <source>[--keep-days=N] [--keep-jobs=N]
[--job=]ID</source>
        <translation>[--keep-days=天數] [--keep-jobs=項數]
[--job=]編號</translation>
    </message>
    <message>
        <source>List the journaled jobs or one of them; set how long they stay undoable.</source>
        <translation>列出記錄的作業或其中一項；設定完成的作業可復原多久。</translation>
    </message>
    <message>
        <source>Lists the journaled jobs, newest first, with the ID that &apos;undo&apos; and &apos;recover&apos; take
(it begins with the date and time the job started). Given an ID, shows that job:
its files, what an undo would change, and whether the undo can run now and if not,
why. Finished jobs are kept for undo until they are older than the days limit or
more finished jobs than the jobs limit are newer; the limits are kept in
quilvane.conf.</source>
        <translation>列出記錄的作業，最新的在前，帶有 undo 和 recover 所用的編號（以作業開始的日期和時間
開頭）。給出編號時顯示這項作業：它的檔案、復原會做的更改，以及現在能否復原、為什麼
不能。完成的作業保留到超過天數限制，或比它新的完成作業超過項數限制為止；限制儲存在
quilvane.conf 中。</translation>
    </message>
    <message>
        <source>Show this job.</source>
        <translation>顯示這項作業。</translation>
    </message>
    <message>
        <source>Keep finished jobs this many days (default 30).</source>
        <translation>完成的作業保留這麼多天（預設 30）。</translation>
    </message>
    <message>
        <source>Keep at most this many finished jobs (default 20).</source>
        <translation>最多保留這麼多項完成的作業（預設 20）。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a file; to number the files in it, give them (&apos;%1/*&apos;)</source>
        <translation>「%1」是資料夾，不是檔案；要給其中的檔案編號，請給出這些檔案（如「%1/*」）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a file; to lower-case the names in it, use &apos;--folder=%1&apos; (add -r for everything below it)</source>
        <translation>「%1」是資料夾，不是檔案；要把其中的名字改為小寫，請用「--folder=%1」（加 -r 包括其下的全部）</translation>
    </message>
    <message>
        <source>--prefix=TEXT [OPTION]... FILE...</source>
        <translation>--prefix=文字 [選項]... 檔案...</translation>
    </message>
    <message>
        <source>Rename files of one folder to prefix + running number + extension.</source>
        <translation>把同一資料夾中的檔案改名為字首 + 序號 + 副檔名。</translation>
    </message>
    <message>
        <source>The new name is PREFIX + running number + &apos;.&apos; + the extension (what follows the last
dot) in lower case; a name without one gets none. The number has as many digits as
the count of files plus one (9 files: 01 ... 09), or as the largest number when
that has more. --sort sets the order: given (the order of the arguments, the
default), name (by the bytes of the names), natural (as a person reads them: IMG_2
before IMG_10, case aside, by the locale&apos;s collation), mtime (oldest first) or size
(smallest first); equal times or sizes go by name.</source>
        <translation>新名字是 字首 + 序號 + &apos;.&apos; + 副檔名（最後一個點之後的部分）的小寫；沒有副檔名的
檔案新名字也沒有。序號的位數是檔案個數加一的位數（9 個檔案：01 ... 09），最大的
序號位數更多時取它的位數。--sort 決定編號的順序：given 按給出的順序（預設），name
按名字的位元組，natural 按人的讀法（IMG_2 在 IMG_10 之前，不分大小寫，依區域設定的
排序規則），mtime 最舊的在前，size 最小的在前；時間或大小相同時按名字排。</translation>
    </message>
    <message>
        <source>Text before the number (may be empty).</source>
        <translation>序號前的文字（可以為空）。</translation>
    </message>
    <message>
        <source>Order to number in (see above):</source>
        <translation>編號的順序（見上）：</translation>
    </message>
    <message>
        <source>Number of the first file (default 1).</source>
        <translation>第一個檔案的序號（預設 1）。</translation>
    </message>
    <message>
        <source>[OPTION]... FILE...
--folder=DIR [-r] [OPTION]...</source>
        <translation>[選項]... 檔案...
--folder=資料夾 [-r] [選項]...</translation>
    </message>
    <message>
        <source>Give files (and folders) lower-case names.</source>
        <translation>把檔案（和資料夾）的名字改為小寫。</translation>
    </message>
    <message>
        <source>With --folder, every visible file and sub-folder of DIR (with --recursive, everything
below it) instead; DIR keeps its name. Names that would meet another entry&apos;s name are
refused; nothing is renamed then.</source>
        <translation>給出 --folder 時改的是資料夾中所有可見的檔案和子資料夾（加 --recursive 時是其下的全部），
資料夾本身保持原名。會與其它名字相同的新名字被拒絕，此時不更改任何名字。</translation>
    </message>
    <message>
        <source>Lower-case the contents of this folder.</source>
        <translation>把這個資料夾中的名字改為小寫。</translation>
    </message>
    <message>
        <source>With --folder: the whole tree below DIR.</source>
        <translation>與 --folder 一起：改資料夾下的整個樹。</translation>
    </message>
    <message>
        <source>--image=IMAGE [--name=BASE] [OPTION]... PAGE...</source>
        <translation>--image=影像 [--name=名稱] [選項]... 網頁...</translation>
    </message>
    <message>
        <source>Give web pages a new body background.</source>
        <translation>給網頁換上新的背景影像。</translation>
    </message>
    <message>
        <source>The image is stored beside the pages (one page: under the page&apos;s own name; several
pages of one folder: under --name) and every &lt;body&gt; tag is made to name it.
Frameset pages are left as they are.</source>
        <translation>影像存放在網頁旁邊：一個網頁時以網頁自己的名字命名，同一資料夾的多個網頁時以 --name
命名；每個網頁的 &lt;body&gt; 標籤都改為用它作背景。多框架網頁保持原樣。</translation>
    </message>
    <message>
        <source>The background image (GIF or JPEG).</source>
        <translation>背景影像（GIF 或 JPEG）。</translation>
    </message>
    <message>
        <source>Base name, without extension, of the background file shared by several pages.</source>
        <translation>多個網頁共用的背景檔名，不帶副檔名。</translation>
    </message>
</context>
<context>
    <name>FileOperations</name>
    <message>
        <source>a missing file</source>
        <translation>不存在的檔案</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>普通檔案</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>命名管道（FIFO）</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字元裝置</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>區塊裝置</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>通訊端</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊檔案</translation>
    </message>
    <message>
        <source>&apos;%1&apos; changed after it was read (someone may be editing it); it was not replaced, so that those changes are not lost</source>
        <translation>「%1」在讀取之後被改動過（也許有人正在編輯它）；為免丟失這些改動，沒有替換它</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a regular file</source>
        <translation>「%1」是%2，不是普通檔案</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>無法讀取「%1」：%2</translation>
    </message>
    <message>
        <source>cannot keep the owner (user %1, group %2): %3</source>
        <translation>無法保留所有者（使用者編號%1、群組編號%2）：%3</translation>
    </message>
    <message>
        <source>cannot read the extended attributes: %1</source>
        <translation>無法讀取延伸屬性：%1</translation>
    </message>
    <message>
        <source>cannot remove the extended attribute %1: %2</source>
        <translation>無法去掉延伸屬性%1：%2</translation>
    </message>
    <message>
        <source>cannot read the extended attribute %1: %2</source>
        <translation>無法讀取延伸屬性%1：%2</translation>
    </message>
    <message>
        <source>cannot keep the extended attribute %1: %2</source>
        <translation>無法保留延伸屬性%1：%2</translation>
    </message>
    <message>
        <source>cannot keep the permissions %1: %2</source>
        <translation>無法保留權限%1：%2</translation>
    </message>
    <message>
        <source>cannot find &apos;%1&apos;: %2</source>
        <translation>找不到「%1」：%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has %2 hard links, so it can only be rewritten in place, but it is not writable: %3</source>
        <translation>「%1」有%2個硬連結，只能就地改寫，但它不可寫：%3</translation>
    </message>
    <message>
        <source>cannot replace &apos;%1&apos;: the folder &apos;%2&apos; is not writable: %3</source>
        <translation>無法替換「%1」：資料夾「%2」不可寫：%3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; belongs to another user (user %2) and this program runs as user %3: replacing it would change its owner</source>
        <translation>「%1」屬於另一使用者（使用者編號%2），而本程式以使用者編號%3執行：替換它會改變它的所有者</translation>
    </message>
    <message>
        <source>&apos;%1&apos; belongs to group %2, which this program&apos;s user is not in: replacing it would change its group</source>
        <translation>「%1」屬於群組編號%2，而本程式的使用者不在該群組中：替換它會改變它的群組</translation>
    </message>
    <message>
        <source>cannot delete &apos;%1&apos;: %2</source>
        <translation>無法刪除「%1」：%2</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos; to &apos;%2&apos;: %3</source>
        <translation>無法將「%1」更名為「%2」：%3</translation>
    </message>
    <message>
        <source>cannot create &apos;%1&apos;: %2</source>
        <translation>無法建立「%1」：%2</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>無法寫入「%1」：%2</translation>
    </message>
    <message>
        <source>cannot put &apos;%1&apos; in place of &apos;%2&apos;: %3</source>
        <translation>無法用「%1」替換「%2」：%3</translation>
    </message>
    <message>
        <source>cannot rewrite &apos;%1&apos;: %2</source>
        <translation>無法改寫「%1」：%2</translation>
    </message>
    <message>
        <source>cannot flush &apos;%1&apos; to the disk: %2</source>
        <translation>無法同步「%1」：%2</translation>
    </message>
    <message>
        <source>cannot link &apos;%1&apos; as &apos;%2&apos;: %3</source>
        <translation>無法為「%1」建立連結「%2」：%3</translation>
    </message>
    <message>
        <source>cannot create the folder &apos;%1&apos;: %2</source>
        <translation>無法建立資料夾「%1」：%2</translation>
    </message>
    <message>
        <source>cannot remove the folder &apos;%1&apos;: %2</source>
        <translation>無法刪除資料夾「%1」：%2</translation>
    </message>
</context>
<context>
    <name>FolderReader</name>
    <message>
        <source>cannot read the folder &apos;%1&apos;: %2</source>
        <translation>無法讀取資料夾「%1」：%2</translation>
    </message>
</context>
<context>
    <name>JobCommands</name>
    <message>
        <source>background change</source>
        <translation>更改網頁背景</translation>
    </message>
    <message>
        <source>numbering</source>
        <translation>順序更名</translation>
    </message>
    <message>
        <source>lowercasing</source>
        <translation>小寫更名</translation>
    </message>
    <message>
        <source>running</source>
        <translation>進行中</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>未完成</translation>
    </message>
    <message>
        <source>undo cut short</source>
        <translation>復原中斷</translation>
    </message>
    <message>
        <source>done</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>日誌已損壞</translation>
    </message>
    <message>
        <source>job %1 (%2 in &apos;%3&apos;, %4 %5)</source>
        <translation>作業 %1（%2，資料夾「%3」，%4 %5）</translation>
    </message>
    <message>
        <source>page</source>
        <translation>個網頁</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>個網頁</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>項</translation>
    </message>
    <message>
        <source>entries</source>
        <translation>項</translation>
    </message>
    <message>
        <source>%1: old content back</source>
        <translation>%1：恢復原來的內容</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多餘的引數「%1」</translation>
    </message>
    <message>
        <source>--job needs a job ID</source>
        <translation>--job 須給出作業號</translation>
    </message>
    <message>
        <source>give either --finish or --rollback</source>
        <translation>須給出 --finish 或 --rollback 之一</translation>
    </message>
    <message>
        <source>No job needs recovery.</source>
        <translation>沒有需要恢復的作業。</translation>
    </message>
    <message>
        <source>%1 is being run by another program</source>
        <translation>%1正由另一個程式進行</translation>
    </message>
    <message>
        <source>%1 is %2; there is nothing to recover</source>
        <translation>%1的狀態是「%2」，沒有需要恢復的</translation>
    </message>
    <message>
        <source>stopped %2 by %1; it still waits for &apos;quilvane-cli recover&apos;</source>
        <translation>收到 %1，已停止%2；它仍留待「quilvane-cli recover」處理</translation>
    </message>
    <message>
        <source>%1 had not changed anything yet; only its work files were removed.</source>
        <translation>%1尚未改動任何檔案，只刪除了它的工作檔案。</translation>
    </message>
    <message>
        <source>Finished %1.</source>
        <translation>已完成%1。</translation>
    </message>
    <message>
        <source>Rolled back %1.</source>
        <translation>已恢復%1之前的樣子。</translation>
    </message>
    <message>
        <source>these are left as they are:
%1</source>
        <translation>以下檔案保持原樣：
%1</translation>
    </message>
    <message>
        <source>%1 could not be finished; its journal is kept:
%2</source>
        <translation>%1沒有能夠完成，作業日誌仍然保留：
%2</translation>
    </message>
    <message>
        <source>%1 could not be rolled back; its journal is kept:
%2</source>
        <translation>%1沒有能夠恢復原狀，作業日誌仍然保留：
%2</translation>
    </message>
    <message>
        <source>there is no finished job to undo</source>
        <translation>沒有可以復原的已完成作業</translation>
    </message>
    <message>
        <source>%1 is %2: run &apos;quilvane-cli recover --finish&apos; or &apos;quilvane-cli recover --rollback&apos; first</source>
        <translation>%1的狀態是「%2」：請先執行「quilvane-cli recover --finish」或「quilvane-cli recover --rollback」</translation>
    </message>
    <message>
        <source>the undo of %2 was stopped by %1, and stopped again while going back; run &apos;quilvane-cli recover --finish&apos; to complete the undo or &apos;quilvane-cli recover --rollback&apos; to go back.</source>
        <translation>收到 %1，%2的復原已停止；退回時再次被中斷，請執行「quilvane-cli recover --finish」完成復原，或「quilvane-cli recover --rollback」退回。</translation>
    </message>
    <message>
        <source>the undo of %2 was stopped by %1; everything is as it was before the undo</source>
        <translation>收到 %1，%2的復原已停止，一切都回到復原之前的樣子</translation>
    </message>
    <message>
        <source>Undid %1.</source>
        <translation>已復原%1。</translation>
    </message>
    <message>
        <source>cannot undo %1; nothing was changed:
%2</source>
        <translation>無法復原%1，沒有改動任何檔案：
%2</translation>
    </message>
    <message>
        <source>the undo of %1 stopped:
%2
Run &apos;quilvane-cli recover --finish&apos; to complete it or &apos;quilvane-cli recover --rollback&apos; to go back.</source>
        <translation>%1的復原中斷了：
%2
請執行「quilvane-cli recover --finish」完成它，或「quilvane-cli recover --rollback」退回。</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>編號</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>COMMAND</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>FILES</source>
        <translation>檔案數</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>another program is running the job</source>
        <translation>另一個程式正在進行這項作業</translation>
    </message>
    <message>
        <source>the job was cut short; run &apos;quilvane-cli recover --finish&apos; or &apos;quilvane-cli recover --rollback&apos; first</source>
        <translation>作業中斷了，請先執行「quilvane-cli recover --finish」或「quilvane-cli recover --rollback」</translation>
    </message>
    <message>
        <source>Job:</source>
        <translation>作業：</translation>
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
        <translation>資料夾：</translation>
    </message>
    <message>
        <source>Started:</source>
        <translation>開始：</translation>
    </message>
    <message>
        <source>Ended:</source>
        <translation>結束：</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>狀態：</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>檔案數：</translation>
    </message>
    <message>
        <source>Undo would rename:</source>
        <translation>復原將更名：</translation>
    </message>
    <message>
        <source>Undo is possible now: quilvane-cli undo --job %1</source>
        <translation>現在可以復原：quilvane-cli undo --job %1</translation>
    </message>
    <message>
        <source>Undo is not possible now:</source>
        <translation>現在不能復原：</translation>
    </message>
    <message>
        <source>--keep-days and --keep-jobs take no job</source>
        <translation>--keep-days 和 --keep-jobs 不能與作業一起給出</translation>
    </message>
    <message>
        <source>--%1 takes a whole number of 0 or more</source>
        <translation>--%1 的值須是 0 或更大的整數</translation>
    </message>
    <message>
        <source>Finished jobs are kept %1 days, at most %2 of them.</source>
        <translation>已完成的作業保留 %1 天，最多 %2 項。</translation>
    </message>
    <message>
        <source>No journaled job.</source>
        <translation>沒有記錄的作業。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is being changed by %2 in another program; try again when it has ended.</source>
        <translation>「%1」正由另一個程式的%2更改，請等它結束後再試。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has an unfinished %2 (started %3).
Run &apos;quilvane-cli recover --finish&apos; to finish it or &apos;quilvane-cli recover --rollback&apos; to roll it back (add &apos;--job %4&apos; for this job only).</source>
        <translation>「%1」中有一項未完成的%2（開始於 %3）。
請執行「quilvane-cli recover --finish」完成它，或「quilvane-cli recover --rollback」恢復原狀（只處理這項作業時加上「--job %4」）。</translation>
    </message>
</context>
<context>
    <name>JobProblems</name>
    <message>
        <source>&apos;%1&apos; was changed after the job</source>
        <translation>「%1」在作業之後被改動過</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is gone</source>
        <translation>找不到「%1」</translation>
    </message>
    <message>
        <source>&apos;%1&apos; now holds another file</source>
        <translation>「%1」這個名字現在屬於另一個檔案</translation>
    </message>
    <message>
        <source>the journal lost the old content of &apos;%1&apos;</source>
        <translation>作業日誌中沒有「%1」原來的內容</translation>
    </message>
    <message>
        <source>undo job %2 first: it changed the same files in &apos;%1&apos; later</source>
        <translation>「%1」中之後的作業 %2 改動了同樣的檔案：請先復原它</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
……另有 %1 項</translation>
    </message>
    <message>
        <source>The undo was cancelled; everything is as it was before it.</source>
        <translation>復原已取消，一切都回到了復原之前的樣子。</translation>
    </message>
    <message>
        <source>Cannot undo; no file was changed:
%1</source>
        <translation>無法復原，沒有改動任何檔案：
%1</translation>
    </message>
    <message>
        <source>The undo did not complete:
%1

The next time the program starts, the undo can be carried on or rolled back.</source>
        <translation>復原沒有完成：
%1

下次啟動本程式時，可以繼續復原或退回。</translation>
    </message>
</context>
<context>
    <name>JobTitles</name>
    <message>
        <source>background change</source>
        <translation>更改網頁背景</translation>
    </message>
    <message>
        <source>lowercasing</source>
        <translation>更名為小寫</translation>
    </message>
    <message>
        <source>numbering with the prefix &apos;%1&apos;</source>
        <translation>按序更名，字首「%1」</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>there is no job with the ID &apos;%1&apos;</source>
        <translation>沒有編號為「%1」的作業</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a symbolic link; the journal is never used through one</source>
        <translation>「%1」是一個符號連結，本程式不會經由它讀寫作業日誌</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a folder</source>
        <translation>「%1」不是資料夾</translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not belong to the current user</source>
        <translation>「%1」不屬於目前的使用者</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a symbolic link; the settings are never used through one</source>
        <translation>「%1」是一個符號連結，本程式不會經由它讀寫設定</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a file of the current user</source>
        <translation>「%1」不是目前的使用者的檔案</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;</source>
        <translation>無法寫入「%1」</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>無法寫入「%1」：%2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>無法讀取「%1」：%2</translation>
    </message>
    <message>
        <source>the journal&apos;s old content of &apos;%1&apos; was replaced; it is not put back</source>
        <translation>作業日誌中「%1」原來的內容已被替換，不能放回</translation>
    </message>
    <message>
        <source>the journal holds no record of the old content of &apos;%1&apos; to check it against</source>
        <translation>作業日誌中「%1」原來的內容沒有記錄，無法核對</translation>
    </message>
    <message>
        <source>the journal&apos;s old content of &apos;%1&apos; is damaged (its size or content differs from the record)</source>
        <translation>作業日誌中「%1」原來的內容已損壞（長度或內容與記錄不符）</translation>
    </message>
    <message>
        <source>the journal lost the old content of &apos;%1&apos;</source>
        <translation>作業日誌中找不到「%1」原來的內容</translation>
    </message>
    <message>
        <source>cannot write the jobs&apos; journal (&apos;%1&apos;): %2</source>
        <translation>無法寫入作業日誌（%1）：%2</translation>
    </message>
    <message>
        <source>cannot lock &apos;%1&apos;</source>
        <translation>無法鎖定「%1」</translation>
    </message>
    <message>
        <source>job %1 is being handled by another program</source>
        <translation>作業 %1 正由另一個程式處理</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2); its folder &apos;%3&apos; takes no new job until it is dealt with, and the old content it kept stays in the journal.</source>
        <translation>作業 %1 的日誌已損壞（%2），它所在的資料夾「%3」在處理它之前不能用於新的作業；它儲存的原來的內容留在作業日誌中。</translation>
    </message>
    <message>
        <source>unknown: any</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; is in use by job %2 of another program; try again when it has ended.</source>
        <translation>資料夾「%1」正由另一個程式的作業 %2 使用，請等它結束後再試。</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; has an unfinished job (%2, ID %3); finish it or roll it back first: start the program again or run &apos;quilvane-cli recover&apos;.</source>
        <translation>資料夾「%1」中有一項未完成的作業（%2，編號 %3）。請先完成或復原它：重新啟動本程式，或執行 quilvane-cli recover。</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2): it cannot be finished, rolled back or undone automatically, and nothing was changed. Its journal, with the old content it kept, stays in &apos;%3&apos;.</source>
        <translation>作業 %1 的日誌已損壞（%2），無法自動完成、回退或復原；沒有改動任何檔案。它的日誌（包括儲存的原來的內容）留在「%3」。</translation>
    </message>
    <message>
        <source>this program does not know this kind of job (%1)</source>
        <translation>本程式不認識這種作業（%1）</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged and cannot be used</source>
        <translation>作業 %1 的日誌已損壞，無法使用</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2): it cannot be finished or undone, and nothing was changed. A rollback puts back what its journal still names.</source>
        <translation>作業 %1 的日誌已損壞（%2），無法完成或復原；沒有改動任何檔案。回退可以恢復日誌中仍然記得的名稱。</translation>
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
    <name>RenameCommands</name>
    <message>
        <source>nothing was renamed</source>
        <translation>沒有更改任何檔案</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos;: %2</source>
        <translation>無法更名「%1」：%2</translation>
    </message>
    <message>
        <source>while putting the names back: %1</source>
        <translation>恢復原名時出錯：%1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has an unfinished job %2; run &apos;quilvane-cli recover&apos; first</source>
        <translation>「%1」中有一項未完成的作業 %2，請先執行 quilvane-cli recover</translation>
    </message>
    <message>
        <source>stopped by %1; every name was put back</source>
        <translation>收到 %1，已停止：所有檔案已恢復原名</translation>
    </message>
    <message>
        <source>stopped by %1, and stopped again while putting the names back; the job waits for &apos;quilvane-cli recover --finish&apos; or &apos;quilvane-cli recover --rollback&apos;</source>
        <translation>收到 %1，已停止；恢復原名時再次被中斷，作業留待「quilvane-cli recover --finish」或「quilvane-cli recover --rollback」處理</translation>
    </message>
    <message>
        <source>Nothing to rename.</source>
        <translation>沒有需要更名的檔案。</translation>
    </message>
    <message>
        <source>cancelled, nothing was renamed</source>
        <translation>已取消，沒有更改任何檔案</translation>
    </message>
    <message>
        <source>a rename failed; every name was put back</source>
        <translation>更名失敗，所有檔案已恢復原名</translation>
    </message>
    <message>
        <source>a rename failed and these names could not be put back:</source>
        <translation>更名失敗，以下檔案未能恢復原名：</translation>
    </message>
    <message>
        <source>  &apos;%1&apos; is now &apos;%2&apos;</source>
        <translation>  「%1」現名為「%2」</translation>
    </message>
    <message>
        <source>stopped; these names were not put back, and the job waits for &apos;quilvane-cli recover&apos;:</source>
        <translation>已停止，以下檔案尚未恢復原名，作業留待「quilvane-cli recover」處理：</translation>
    </message>
    <message>
        <source>--prefix is required</source>
        <translation>必須給出 --prefix</translation>
    </message>
    <message>
        <source>no file given</source>
        <translation>沒有給出檔案</translation>
    </message>
    <message>
        <source>--start takes a whole number from 0 to 999999999</source>
        <translation>--start 的值須是 0 到 999999999 的整數</translation>
    </message>
    <message>
        <source>the files must lie in one folder</source>
        <translation>檔案須在同一個資料夾中</translation>
    </message>
    <message>
        <source>Renamed %1 file.</source>
        <translation>已更名 %1 個檔案。</translation>
    </message>
    <message>
        <source>Renamed %1 files.</source>
        <translation>已更名 %1 個檔案。</translation>
    </message>
    <message>
        <source>Renamed %1 of %2 files.</source>
        <translation>%2 個檔案中已更名 %1 個。</translation>
    </message>
    <message>
        <source>give either --folder or files</source>
        <translation>--folder 與檔案只能給出其一</translation>
    </message>
    <message>
        <source>--folder is empty</source>
        <translation>--folder 的值為空</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a folder; to lower-case its own name, give it without --folder</source>
        <translation>「%1」不是資料夾；要把它自己的名字改為小寫，請不帶 --folder 給出它</translation>
    </message>
    <message>
        <source>Found %1 files; renamed %2 entries.</source>
        <translation>找到 %1 個檔案，已更名 %2 項。</translation>
    </message>
    <message>
        <source>--recursive needs --folder</source>
        <translation>--recursive 須與 --folder 一起使用</translation>
    </message>
</context>
<context>
    <name>RenameJournal</name>
    <message>
        <source>&apos;%1&apos; is still named &apos;%2&apos;</source>
        <translation>「%1」仍然叫做「%2」</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not put back: it is under none of the names the journal still gives it</source>
        <translation>「%1」沒有恢復原名：日誌中仍然記得的名稱都找不到它</translation>
    </message>
    <message>
        <source>the journal of job %1 is damaged (%2) and cannot be read whole. Entries it still names: %3 of %4; back under their old names: %5. The journal stays in &apos;%6&apos; and keeps the folder from new jobs; remove it yourself once the files are as you want them.</source>
        <translation>作業 %1 的日誌已損壞（%2），無法完整讀取。日誌中仍然記得的項目：%4 項中的 %3 項；已恢復原名：%5 項。日誌留在「%6」，它的資料夾不接受新的作業；確認檔案都已如您所願後，請自行刪除這份日誌。</translation>
    </message>
    <message>
        <source>entries the journal no longer names, which may keep the names the job gave them: at most %1</source>
        <translation>日誌中已不再記得、可能仍保留作業所給名稱的項目：至多 %1 項</translation>
    </message>
</context>
<context>
    <name>RenameProblems</name>
    <message>
        <source>... and %1 more</source>
        <translation>……另有 %1 項</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos; to &apos;%2&apos;: that name is taken</source>
        <translation>「%1」不能更名為「%2」：已有同名的檔案或資料夾</translation>
    </message>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; would both become &apos;%3&apos;</source>
        <translation>「%1」與「%2」將得到同一名稱「%3」</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos; to &apos;%2&apos;: the file system cannot hold that name</source>
        <translation>「%1」不能更名為「%2」：檔案系統不接受此名稱</translation>
    </message>
    <message>
        <source>the prefix &apos;%1&apos; holds a path separator or &apos;..&apos;</source>
        <translation>字首「%1」含有路徑分隔符或「..」，會把檔案移到別的資料夾</translation>
    </message>
    <message>
        <source>the names in the root folder &apos;%1&apos; are the system&apos;s own and may not be changed</source>
        <translation>根資料夾「%1」中的名稱屬於系統本身，不能更改</translation>
    </message>
    <message>
        <source>cannot find &apos;%1&apos;</source>
        <translation>找不到「%1」</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a file</source>
        <translation>「%1」是資料夾，不是檔案</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is given more than once</source>
        <translation>「%1」被選擇了兩次</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>&apos;%1&apos; may be any of %2</source>
        <translation>「%1」的名稱不是 UTF-8 編碼，無法確定是哪一個檔案：%2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; has an unfinished job (%2, ID %3); finish it or roll it back first: start the program again or run &apos;quilvane-cli recover&apos;</source>
        <translation>資料夾「%1」中有一項未完成的作業（%2，編號 %3），請先完成或復原它：重新啟動本程式，或執行 quilvane-cli recover</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was reported renamed to &apos;%2&apos; but kept its old name</source>
        <translation>「%1」未能更名為「%2」：檔案系統報告成功，但名稱沒有改變</translation>
    </message>
    <message>
        <source>Cannot rename; no file was changed:
%1</source>
        <translation>無法更名，沒有更改任何檔案：
%1</translation>
    </message>
    <message>
        <source>The renaming failed; every file has its old name again:
%1</source>
        <translation>更名失敗，所有檔案已恢復原名：
%1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is now named &apos;%2&apos;</source>
        <translation>「%1」現名為「%2」</translation>
    </message>
    <message>
        <source>The renaming failed; these files did not get their old names back:
%1

Why:
%2</source>
        <translation>更名失敗，以下檔案未能恢復原名：
%1

原因：
%2</translation>
    </message>
    <message>
        <source>Cancelled: every file has the name it had before.</source>
        <translation>已取消，所有檔案都保持原來的名字。</translation>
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
        <translation>正在恢復原名……</translation>
    </message>
    <message>
        <source>finding files</source>
        <translation>正在尋找檔案……</translation>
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
開啟 Quilvane 的視窗；給出檔案時，直接以這些檔案開啟相應的精靈。

  --background 網頁...       更換這些網頁的背景
  --number 檔案...           把這些檔案按序更名
  --lowercase 檔案...        把這些檔案的名字改為小寫
  --lowercase-folder 資料夾  把資料夾中的檔案和子資料夾的名字改為小寫
  -h, --help                 顯示此說明並結束
  -V, --version              顯示版本並結束
  --                         其後的引數都是檔案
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
        <translation>%1 小時 %2 分</translation>
    </message>
    <message>
        <source>%1 %2, %3/s</source>
        <translation>%1 %2，每秒 %3 個</translation>
    </message>
    <message>
        <source>%1 %2/%3 (%4%)</source>
        <translation>%1 %2/%3（%4%）</translation>
    </message>
    <message>
        <source>, %1/s, about %2 left</source>
        <translation>，每秒 %1 個，約剩 %2</translation>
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
    <message>
        <source>The journal of this job is damaged (%2), and the job was not finished:
%1

What its journal still names can be put back; the rest keeps the names the job gave it.</source>
        <translation>這項作業的日誌已損壞（%2），作業也沒有完成：
%1

日誌中仍然記得的名稱可以恢復；其餘的保留作業所給的名稱。</translation>
    </message>
    <message>
        <source>Restore what can be read</source>
        <translation>恢復能讀出的部分</translation>
    </message>
    <message>
        <source>This job cannot be recovered:
%1

%2</source>
        <translation>這項作業無法恢復：
%1

%2</translation>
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
