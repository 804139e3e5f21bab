<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk_KZ">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Болдырмау</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Қа&amp;йталау</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Қиып алу</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Көшіру</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Кірістіру</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Өшіру</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Барлығын ерекшелеу</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Бас тарту</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Сақтамау</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Жабу</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сақтау</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ашу</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Иә</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Жоқ</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Анықтама</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Көшіру</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Сілтеме &amp;адресін көшіру</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Барлығын ерекшелеу</translation>
    </message>
</context>
<context>
    <name>documents</name>
    <message>
        <source>Resource %1 not found. The program&apos;s copy of this sample is missing: installing the program again puts it back.</source>
        <translation>%1 ресурсы табылмады. Бағдарламада бұл үлгінің көшірмесі жоқ: бағдарламаны қайта орнатсаңыз, ол орнына келеді.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>«%1» файлын жасау мүмкін болмады. %2</translation>
    </message>
</context>
<context>
    <name>handling</name>
    <message>
        <source>Too many files of that name.</source>
        <translation>Бұл атаумен файлдар тым көп.</translation>
    </message>
    <message>
        <source>Select a document in the catalogue to send it to the word processor.</source>
        <translation>Мәтіндік редакторға жіберу үшін тізімнен құжатты таңдаңыз.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: no program is registered for RTF files, or it could not be started.</source>
        <translation>«%1» ашылмады: RTF файлдарын ашатын бағдарлама орнатылмаған немесе оны іске қосу мүмкін болмады.</translation>
    </message>
    <message>
        <source>Cannot open the folder &quot;%1&quot;: no file manager could be started. The file is there all the same.</source>
        <translation>«%1» қалтасы ашылмады: файл менеджерін іске қосу мүмкін болмады. Файл бәрібір сол қалтада тұр.</translation>
    </message>
</context>
<context>
    <name>ui::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Бағдарлама туралы</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Атауы</translation>
    </message>
    <message>
        <source>Образцы исковых заявлений</source>
        <translation>Сот құжаттарының үлгілері</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Нұсқасы</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Құқық иесі</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Түсініктеме</translation>
    </message>
    <message>
        <source>150 образцов документов для суда на казахском языке</source>
        <translation>Сотқа арналған қазақ тіліндегі 150 құжат үлгісі</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>Бағдарламаның белгішесі</translation>
    </message>
</context>
<context>
    <name>ui::ErrorBox</name>
    <message>
        <source>Something went wrong that the program did not expect. Please try again.</source>
        <translation>Бағдарламада күтпеген қате пайда болды. Әрекетті қайталап көріңіз.</translation>
    </message>
</context>
<context>
    <name>ui::Field</name>
    <message>
        <source>Clear</source>
        <translation>Тазарту</translation>
    </message>
</context>
<context>
    <name>ui::FillPanel</name>
    <message>
        <source>Next Empty</source>
        <translation>Келесі бос орын</translation>
    </message>
    <message>
        <source>Go to the next blank not filled in yet</source>
        <translation>Әлі толтырылмаған келесі бос орынға өту</translation>
    </message>
    <message>
        <source>Pick a date (Alt+Down)</source>
        <translation>Күнді таңдау (Alt+↓)</translation>
    </message>
    <message>
        <source>The check digit does not match: look at the number again.</source>
        <translation>Бақылау саны сәйкес келмейді: нөмірді қайта тексеріңіз.</translation>
    </message>
    <message>
        <source>A ЖСН or БСН has 12 digits.</source>
        <translation>ЖСН немесе БСН 12 цифрдан тұрады.</translation>
    </message>
    <message>
        <source>No document shown</source>
        <translation>Құжат ашылмаған</translation>
    </message>
    <message>
        <source>This document has no blanks</source>
        <translation>Бұл құжатта толтыратын бос орын жоқ</translation>
    </message>
    <message>
        <source>%1 of %2 filled</source>
        <translation>Толтырылды: %1 / %2</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Күнді таңдау</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Алдыңғы ай</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Келесі ай</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Жыл</translation>
    </message>
    <message>
        <source>Days of the month</source>
        <translation>Айдың күндері</translation>
    </message>
</context>
<context>
    <name>ui::FindBar</name>
    <message>
        <source>Find in the document</source>
        <translation>Құжаттан іздеу</translation>
    </message>
    <message>
        <source>Previous match (Shift+F3)</source>
        <translation>Алдыңғы сәйкестік (Shift+F3)</translation>
    </message>
    <message>
        <source>Next match (F3)</source>
        <translation>Келесі сәйкестік (F3)</translation>
    </message>
    <message>
        <source>Close the find bar (Esc)</source>
        <translation>Іздеу жолағын жабу (Esc)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%2 ішінен %1</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Образцы исковых заявлений</source>
        <translation>Сот құжаттарының үлгілері</translation>
    </message>
    <message>
        <source>Search documents</source>
        <translation>Құжаттарды іздеу</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Құжат</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Қалай бастау керек</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Қалтаны ашу</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Шығу</translation>
    </message>
    <message>
        <source>Send to Word</source>
        <translation>Word-қа жіберу</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Бағдарлама туралы</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>PDF ретінде сақтау...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Басып шығару алдында қарау</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Басып шығару...</translation>
    </message>
    <message>
        <source>Search Documents</source>
        <translation>Құжаттарды іздеу</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Табу...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Келесісін табу</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Алдыңғысын табу</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Үлкейту</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Кішірейту</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Нақты өлшемі</translation>
    </message>
    <message>
        <source>Fill In Blanks</source>
        <translation>Бос орындарды толтыру</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Көрініс</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Құралдар</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Анықтама</translation>
    </message>
    <message>
        <source>Fill in the blanks (F6)</source>
        <translation>Бос орындарды толтыру (F6)</translation>
    </message>
    <message>
        <source>Filled-in text will be lost.</source>
        <translation>Толтырылған мәтін жоғалады.</translation>
    </message>
    <message>
        <source>It was not sent to the word processor, printed or saved as a PDF since it last changed, and it is not kept when the program ends.</source>
        <translation>Ол соңғы өзгерістен кейін мәтіндік редакторға жіберілмеді, басып шығарылмады және PDF ретінде сақталмады, ал бағдарлама жабылғанда ол сақталмайды.</translation>
    </message>
    <message>
        <source>No document matches</source>
        <translation>Сәйкес құжат жоқ</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 құжат</translation>
    </message>
    <message numerus="yes">
        <source>%n documents</source>
        <translation>
            <numerusform>%n құжат</numerusform>
            <numerusform>%n құжат</numerusform>
        </translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>PDF ретінде сақтау</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF құжаттары (*.pdf)</translation>
    </message>
    <message>
        <source>Sent to the word processor: &quot;%1&quot; in the folder %2</source>
        <translation>Мәтіндік редакторға жіберілді: «%1», қалтасы: %2</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Құралдар тақтасы</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Басқа командалар</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Үлгілер</translation>
    </message>
</context>
<context>
    <name>ui::StartText</name>
    <message>
        <source>Court Document Samples</source>
        <translation>Сот құжаттарының үлгілері</translation>
    </message>
    <message>
        <source>Sample papers in Kazakh for people who must write to a court: claims, petitions and complaints in civil, administrative and criminal cases, 150 of them in 25 groups.</source>
        <translation>Сотқа жүгінетін адамдарға арналған қазақ тіліндегі құжат үлгілері: азаматтық, әкімшілік және қылмыстық істер бойынша талап арыздар, өтініштер мен шағымдар, 25 топта 150 үлгі.</translation>
    </message>
    <message>
        <source>Pick a sample in the list on the left, or find one by typing a few of its words in the field above the list (Ctrl+K).</source>
        <translation>Сол жақтағы тізімнен үлгіні таңдаңыз немесе тізімнің үстіндегі өріске оның бірнеше сөзін жазып іздеңіз (Ctrl+K).</translation>
    </message>
    <message>
        <source>Fill in its blanks in the panel beside it (F6): what you type shows in the sample at once.</source>
        <translation>Оның бос орындарын қасындағы панельде толтырыңыз (F6): жазғаныңыз үлгіде бірден көрінеді.</translation>
    </message>
    <message>
        <source>Send it to the word processor (%1), print it (Ctrl+P) or save it as a PDF (Ctrl+Shift+S).</source>
        <translation>Оны мәтіндік редакторға жіберіңіз (%1), басып шығарыңыз (Ctrl+P) немесе PDF ретінде сақтаңыз (Ctrl+Shift+S).</translation>
    </message>
    <message>
        <source>These are samples, not legal advice: make sure the paper fits your case, and ask a lawyer when in doubt.</source>
        <translation>Бұл тек үлгілер, заң кеңесі емес: құжат сіздің ісіңізге сай келетінін тексеріңіз, күмәніңіз болса, заңгерге жүгініңіз.</translation>
    </message>
    <message>
        <source>The samples were checked against the law in force in %1 %2.</source>
        <translation>Үлгілер %2 жылғы %1 айында қолданыста болған заңнамаға сәйкес тексерілген.</translation>
    </message>
</context>
</TS>
