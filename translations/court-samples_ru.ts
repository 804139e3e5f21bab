<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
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
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Копировать &amp;адрес ссылки</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>documents</name>
    <message>
        <source>Resource %1 not found. The program&apos;s copy of this sample is missing: installing the program again puts it back.</source>
        <translation>Ресурс %1 не найден. В программе нет копии этого образца: переустановите программу, и он появится снова.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удаётся создать файл «%1». %2</translation>
    </message>
</context>
<context>
    <name>handling</name>
    <message>
        <source>Too many files of that name.</source>
        <translation>Файлов с таким именем слишком много.</translation>
    </message>
    <message>
        <source>Select a document in the catalogue to send it to the word processor.</source>
        <translation>Выберите документ в каталоге, чтобы отправить его в текстовый редактор.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: no program is registered for RTF files, or it could not be started.</source>
        <translation>Не удаётся открыть «%1»: нет программы для файлов RTF, или её не удалось запустить.</translation>
    </message>
    <message>
        <source>Cannot open the folder &quot;%1&quot;: no file manager could be started. The file is there all the same.</source>
        <translation>Не удаётся открыть папку «%1»: не удалось запустить файловый менеджер. Файл всё равно лежит в этой папке.</translation>
    </message>
</context>
<context>
    <name>ui::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Образцы исковых заявлений</source>
        <translation>Образцы исковых заявлений</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Авторские права</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>150 образцов документов для суда на казахском языке</source>
        <translation>150 образцов документов для суда на казахском языке</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>Значок программы</translation>
    </message>
</context>
<context>
    <name>ui::ErrorBox</name>
    <message>
        <source>Something went wrong that the program did not expect. Please try again.</source>
        <translation>В программе произошла непредвиденная ошибка. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>ui::Field</name>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>ui::FillPanel</name>
    <message>
        <source>Next Empty</source>
        <translation>Следующее пустое</translation>
    </message>
    <message>
        <source>Go to the next blank not filled in yet</source>
        <translation>Перейти к следующему ещё не заполненному месту</translation>
    </message>
    <message>
        <source>Pick a date (Alt+Down)</source>
        <translation>Выбрать дату (Alt+↓)</translation>
    </message>
    <message>
        <source>The check digit does not match: look at the number again.</source>
        <translation>Контрольная цифра не сходится: проверьте номер ещё раз.</translation>
    </message>
    <message>
        <source>A ЖСН or БСН has 12 digits.</source>
        <translation>ИИН (ЖСН) или БИН (БСН) состоит из 12 цифр.</translation>
    </message>
    <message>
        <source>No document shown</source>
        <translation>Документ не открыт</translation>
    </message>
    <message>
        <source>This document has no blanks</source>
        <translation>В этом документе нечего заполнять</translation>
    </message>
    <message>
        <source>%1 of %2 filled</source>
        <translation>Заполнено: %1 из %2</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Выбрать дату</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Предыдущий месяц</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Следующий месяц</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Days of the month</source>
        <translation>Дни месяца</translation>
    </message>
</context>
<context>
    <name>ui::FindBar</name>
    <message>
        <source>Find in the document</source>
        <translation>Поиск в документе</translation>
    </message>
    <message>
        <source>Previous match (Shift+F3)</source>
        <translation>Предыдущее совпадение (Shift+F3)</translation>
    </message>
    <message>
        <source>Next match (F3)</source>
        <translation>Следующее совпадение (F3)</translation>
    </message>
    <message>
        <source>Close the find bar (Esc)</source>
        <translation>Закрыть панель поиска (Esc)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Образцы исковых заявлений</source>
        <translation>Образцы исковых заявлений</translation>
    </message>
    <message>
        <source>Search documents</source>
        <translation>Поиск документов</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>С чего начать</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Send to Word</source>
        <translation>Отправить в Word</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Сохранить как PDF...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>Search Documents</source>
        <translation>Поиск документов</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Найти...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Найти предыдущее</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Исходный размер</translation>
    </message>
    <message>
        <source>Fill In Blanks</source>
        <translation>Заполнить пропуски</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Fill in the blanks (F6)</source>
        <translation>Заполнить пропуски (F6)</translation>
    </message>
    <message>
        <source>Filled-in text will be lost.</source>
        <translation>Введённый текст будет потерян.</translation>
    </message>
    <message>
        <source>It was not sent to the word processor, printed or saved as a PDF since it last changed, and it is not kept when the program ends.</source>
        <translation>После последнего изменения его не отправляли в текстовый редактор, не печатали и не сохраняли в PDF, а при закрытии программы он не сохраняется.</translation>
    </message>
    <message>
        <source>No document matches</source>
        <translation>Подходящих документов нет</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 документ</translation>
    </message>
    <message numerus="yes">
        <source>%n documents</source>
        <translation>
            <numerusform>%n документ</numerusform>
            <numerusform>%n документа</numerusform>
            <numerusform>%n документов</numerusform>
        </translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Сохранить как PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Документы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Sent to the word processor: &quot;%1&quot; in the folder %2</source>
        <translation>Отправлено в текстовый редактор: «%1» в папке %2</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Другие команды</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Образцы</translation>
    </message>
</context>
<context>
    <name>ui::StartText</name>
    <message>
        <source>Court Document Samples</source>
        <translation>Образцы судебных документов</translation>
    </message>
    <message>
        <source>Sample papers in Kazakh for people who must write to a court: claims, petitions and complaints in civil, administrative and criminal cases, 150 of them in 25 groups.</source>
        <translation>Образцы документов на казахском языке для тех, кому нужно обратиться в суд: иски, ходатайства и жалобы по гражданским, административным и уголовным делам, 150 образцов в 25 разделах.</translation>
    </message>
    <message>
        <source>Pick a sample in the list on the left, or find one by typing a few of its words in the field above the list (Ctrl+K).</source>
        <translation>Выберите образец в списке слева или найдите его, набрав несколько его слов в поле над списком (Ctrl+K).</translation>
    </message>
    <message>
        <source>Fill in its blanks in the panel beside it (F6): what you type shows in the sample at once.</source>
        <translation>Заполните его пропуски в панели рядом (F6): набранный текст сразу появляется в образце.</translation>
    </message>
    <message>
        <source>Send it to the word processor (%1), print it (Ctrl+P) or save it as a PDF (Ctrl+Shift+S).</source>
        <translation>Отправьте его в текстовый редактор (%1), напечатайте (Ctrl+P) или сохраните в PDF (Ctrl+Shift+S).</translation>
    </message>
    <message>
        <source>These are samples, not legal advice: make sure the paper fits your case, and ask a lawyer when in doubt.</source>
        <translation>Это лишь образцы, а не юридическая консультация: убедитесь, что документ подходит для вашего дела, а если сомневаетесь, обратитесь к юристу.</translation>
    </message>
    <message>
        <source>The samples were checked against the law in force in %1 %2.</source>
        <translation>Образцы сверены с законодательством по состоянию на %1 %2 г.</translation>
    </message>
</context>
</TS>
