<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AtomicFile</name>
    <message>
        <source>на этом месте находится папка</source>
        <translation>a folder is in its place</translation>
    </message>
    <message>
        <source>нет прав на запись в папку %1</source>
        <translation>no permission to write to the folder %1</translation>
    </message>
    <message>
        <source>папка %1 находится на файловой системе, доступной только для чтения</source>
        <translation>the folder %1 is on a read-only file system</translation>
    </message>
    <message>
        <source>папки %1 нет</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2.</source>
        <translation>Could not write the file %1: %2.</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>он указан для записи дважды</source>
        <translation>it is given twice for writing</translation>
    </message>
</context>
<context>
    <name>AutomatonGraph</name>
    <message>
        <source>y%1 при %2</source>
        <translation>y%1 when %2</translation>
    </message>
    <message>
        <source>Не автомат Мура: в состоянии %1 микрооперации зависят от условий (%2).</source>
        <translation>Not a Moore automaton: in state %1 micro-operations depend on conditions (%2).</translation>
    </message>
    <message>
        <source>Из состояния %1 нет выхода: каждый такт оставляет автомат в нём.</source>
        <translation>State %1 cannot be left: every clock keeps the automaton in it.</translation>
    </message>
    <message>
        <source>Условие x%1 ни на что не влияет.</source>
        <translation>Condition x%1 changes nothing.</translation>
    </message>
    <message>
        <source>Сброс не устанавливается (меняются: %1).</source>
        <translation>The reset does not settle (still changing: %1).</translation>
    </message>
    <message>
        <source>В состоянии %1 такт не устанавливается (меняются: %2).</source>
        <translation>In state %1 a clock does not settle (still changing: %2).</translation>
    </message>
    <message>
        <source>В состоянии %1 при %2 такт не устанавливается (меняются: %3).</source>
        <translation>In state %1 with %2 a clock does not settle (still changing: %3).</translation>
    </message>
    <message>
        <source>Достижимых состояний больше %1: обход остановлен.</source>
        <translation>More than %1 reachable states: the walk was stopped.</translation>
    </message>
</context>
<context>
    <name>AutomatonGraphCommand</name>
    <message>
        <source>Граф переходов</source>
        <translation>State graph</translation>
    </message>
</context>
<context>
    <name>AutomatonGraphWindow</name>
    <message>
        <source>Граф переходов</source>
        <translation>State graph</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Экспорт...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Экспорт графа</source>
        <translation>Export the graph</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg);;Рисунок PNG (*.png);;Текст Graphviz DOT (*.dot)</source>
        <translation>SVG picture (*.svg);;PNG picture (*.png);;Graphviz DOT text (*.dot)</translation>
    </message>
    <message>
        <source>изображение не удалось закодировать</source>
        <translation>the picture could not be encoded</translation>
    </message>
    <message>
        <source>Граф сохраняется в файл .svg, .png или .dot: %1</source>
        <translation>The graph is saved to an .svg, .png or .dot file: %1</translation>
    </message>
</context>
<context>
    <name>BenchTable</name>
    <message>
        <source>Неподключённый вход читается как 1 и никогда не даёт ни фронта, ни спада.</source>
        <translation>An unconnected input reads as 1 and never gives a rise or a fall.</translation>
    </message>
    <message>
        <source>Элемент, у которого ни один вход не подключён, ведёт себя как в последней строке таблицы (все входы равны 1).</source>
        <translation>An element with no input connected behaves as in the last row of the table (all inputs 1).</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>не устанавливается</source>
        <translation>does not settle</translation>
    </message>
    <message>
        <source>вход %1</source>
        <translation>input %1</translation>
    </message>
    <message>
        <source>выход %1</source>
        <translation>output %1</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>Элемент не устанавливается сам: его состояние меняется без конца на шагах: %1.</source>
        <translation>The element does not settle by itself: its state keeps changing at the steps %1.</translation>
    </message>
    <message>
        <source>Элемент не устанавливается сам: его состояние меняется без конца.</source>
        <translation>The element does not settle by itself: its state keeps changing.</translation>
    </message>
    <message>
        <source>Элемент не устанавливается сам: его состояние меняется без конца при входах %1.</source>
        <translation>The element does not settle by itself: its state keeps changing with the inputs %1.</translation>
    </message>
    <message>
        <source>Выход %1 не меняется: на всех шагах он равен %2.</source>
        <translation>Output %1 never changes: it is %2 at every step.</translation>
    </message>
    <message>
        <source>Выходы %1 не меняются: на всех шагах они равны %2.</source>
        <translation>Outputs %1 never change: they are %2 at every step.</translation>
    </message>
    <message>
        <source>Выход %1 не меняется: во всех строках таблицы он равен %2.</source>
        <translation>Output %1 never changes: it is %2 in every row of the table.</translation>
    </message>
    <message>
        <source>Выходы %1 не меняются: во всех строках таблицы они равны %2.</source>
        <translation>Outputs %1 never change: they are %2 in every row of the table.</translation>
    </message>
    <message>
        <source>Вход %1 ни на что не влияет: его изменение на любом шаге не меняет ни состояния, ни выходов.</source>
        <translation>Input %1 has no effect: changing it at any step changes neither the state nor the outputs.</translation>
    </message>
    <message>
        <source>Входы %1 ни на что не влияют: изменение любого из них на любом шаге не меняет ни состояния, ни выходов.</source>
        <translation>Inputs %1 have no effect: changing any of them at any step changes neither the state nor the outputs.</translation>
    </message>
    <message>
        <source>Вход %1 ни на что не влияет: его изменение не меняет выходов ни в одной строке.</source>
        <translation>Input %1 has no effect: changing it changes the outputs in no row.</translation>
    </message>
    <message>
        <source>Входы %1 ни на что не влияют: изменение любого из них не меняет выходов ни в одной строке.</source>
        <translation>Inputs %1 have no effect: changing any of them changes the outputs in no row.</translation>
    </message>
</context>
<context>
    <name>ClassReport</name>
    <message>
        <source>совпадает</source>
        <translation>matches</translation>
    </message>
    <message>
        <source>расходится</source>
        <translation>diverges</translation>
    </message>
    <message>
        <source>не установилась</source>
        <translation>did not settle</translation>
    </message>
    <message>
        <source>не принята</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>Мура</source>
        <translation>Moore</translation>
    </message>
    <message>
        <source>Мили</source>
        <translation>Mealy</translation>
    </message>
    <message>
        <source>нет в файле</source>
        <translation>not in the file</translation>
    </message>
    <message>
        <source>срабатывает</source>
        <translation>fires</translation>
    </message>
    <message>
        <source>не срабатывает</source>
        <translation>does not fire</translation>
    </message>
    <message>
        <source>%1 срабатывает, у эталона нет</source>
        <translation>%1 fires, not in the reference</translation>
    </message>
    <message>
        <source>%1 не срабатывает, у эталона срабатывает</source>
        <translation>%1 does not fire, in the reference it does</translation>
    </message>
    <message>
        <source>нет такого регистра</source>
        <translation>no such register</translation>
    </message>
    <message>
        <source>%1: нет в файле, у эталона %2</source>
        <translation>%1: not in the file, in the reference %2</translation>
    </message>
    <message>
        <source>%1 = %2, у эталона %3</source>
        <translation>%1 = %2, in the reference %3</translation>
    </message>
    <message>
        <source>Схема работы не установилась на шаге «%1» за %2 итераций. Дальше работа не сравнивалась.</source>
        <translation>The submission&apos;s circuit did not settle at the step “%1” within %2 iterations. The rest of it was not compared.</translation>
    </message>
    <message>
        <source>Схема работы не установилась на шаге «%1» за %2 итераций; всё ещё меняются: %3. Дальше работа не сравнивалась.</source>
        <translation>The submission&apos;s circuit did not settle at the step “%1” within %2 iterations; still changing: %3. The rest of it was not compared.</translation>
    </message>
    <message>
        <source>тип автомата: %1, у эталона %2</source>
        <translation>automaton type: %1, in the reference %2</translation>
    </message>
    <message>
        <source>ru</source>
        <translation>en</translation>
    </message>
    <message>
        <source>схема не установилась</source>
        <translation>the circuit did not settle</translation>
    </message>
    <message>
        <source>всё ещё меняются: %1</source>
        <translation>still changing: %1</translation>
    </message>
    <message>
        <source>%1; и ещё %2</source>
        <translation>%1; and %2 more</translation>
    </message>
    <message>
        <source>%1 (шагов с различиями: %2)</source>
        <translation>%1 (steps with differences: %2)</translation>
    </message>
    <message>
        <source>(автомат %1). Сброс и %2 тактов; после каждого шага сравниваются регистры и то, какие микрооперации срабатывают. %3</source>
        <translation>(%1 automaton). A reset and %2 clocks; after each step the registers are compared, and which micro-operations fire. %3</translation>
    </message>
    <message>
        <source>Перечислены все шаги с различиями.</source>
        <translation>Every step with differences is listed.</translation>
    </message>
    <message>
        <source>Указан первый шаг с различиями.</source>
        <translation>The first step with differences is shown.</translation>
    </message>
    <message>
        <source>Проверка работ</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>Эталон:</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>Схема эталона не установилась за %1 итераций: сравнение с ней ненадёжно.</source>
        <translation>The reference circuit did not settle within %1 iterations: comparing with it is unreliable.</translation>
    </message>
    <message>
        <source>другой тип автомата</source>
        <translation>other automaton type</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Что различается</source>
        <translation>What differs</translation>
    </message>
    <message>
        <source>Проверка работ: %1</source>
        <translation>Grading: %1</translation>
    </message>
    <message>
        <source>Что</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Эталон</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Работа</source>
        <translation>Submission</translation>
    </message>
    <message>
        <source>Слева эталон, справа работа; столбцы — шаги (сброс и номера тактов), выделен шаг «%1». Строки — регистры (их значения числами) и микрооперации, срабатывающие на этих шагах (полоса — срабатывает).</source>
        <translation>The reference on the left, the submission on the right; the columns are the steps (the reset and the clock numbers), the step “%1” is highlighted. The rows are the registers (their values as numbers) and the micro-operations that fire at these steps (a bar where one fires).</translation>
    </message>
    <message>
        <source>Значения, которые различаются, обведены красным.</source>
        <translation>The values that differ are outlined in red.</translation>
    </message>
    <message>
        <source>Штриховка — шаг, на котором схема работы не установилась.</source>
        <translation>Hatching marks a step at which the submission&apos;s circuit did not settle.</translation>
    </message>
    <message>
        <source>← Все работы</source>
        <translation>← All submissions</translation>
    </message>
    <message>
        <source>; сброс и %1 тактов.</source>
        <translation>; a reset and %1 clocks.</translation>
    </message>
    <message>
        <source>Файл не принят.</source>
        <translation>The file was refused.</translation>
    </message>
    <message>
        <source>Расходится с эталоном; впервые на шаге «%1».</source>
        <translation>Diverges from the reference, first at the step “%1”.</translation>
    </message>
    <message>
        <source>Совпадает с эталоном.</source>
        <translation>Matches the reference.</translation>
    </message>
    <message>
        <source>Это не считается расхождением: сравнивается только то, что делают автоматы.</source>
        <translation>This is not counted as a divergence: only what the automata do is compared.</translation>
    </message>
    <message>
        <source>Что различается на шаге «%1»</source>
        <translation>What differs at the step “%1”</translation>
    </message>
    <message>
        <source>Шаги вокруг первого расхождения</source>
        <translation>The steps around the first divergence</translation>
    </message>
    <message>
        <source>Шаги до этого</source>
        <translation>The steps before it</translation>
    </message>
    <message>
        <source>Все различия (шагов: %1)</source>
        <translation>All differences (steps: %1)</translation>
    </message>
    <message>
        <source>нет регистра</source>
        <translation>no register</translation>
    </message>
    <message>
        <source>ожидалось %1, получено %2</source>
        <translation>expected %1, got %2</translation>
    </message>
    <message>
        <source>сброс</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>такт %1</source>
        <translation>clock %1</translation>
    </message>
    <message>
        <source>Эталон и работа по шагам</source>
        <translation>The reference and the submission step by step</translation>
    </message>
    <message>
        <source>%1 (%2: %3 в разрядах 0–3 и перенос в старших)</source>
        <translation>%1 (%2: %3 in bits 0–3 and a carry above)</translation>
    </message>
    <message>
        <source>нарушает правила</source>
        <translation>breaks the rules</translation>
    </message>
    <message>
        <source>конец на шаге %1</source>
        <translation>ends at step %1</translation>
    </message>
    <message>
        <source>случай кончился на шаге %1, а должен был на шаге %2</source>
        <translation>the case ended at step %1, it had to at step %2</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>случай %1:</source>
        <translation>case %1:</translation>
    </message>
    <message>
        <source>Похожие работы</source>
        <translation>Similar submissions</translation>
    </message>
    <message>
        <source>Одна и та же схема с точностью до имён связей, порядка и расположения элементов. Это не итог проверки: работы стоит посмотреть самому.</source>
        <translation>The same circuit up to link names, element order and placement. This is not a verdict: look at the submissions yourself.</translation>
    </message>
    <message>
        <source>— случаев: %1, в каждом сброс и до %2 тактов; проверяется то, что задано в случаях. Указан первый непройденный случай.</source>
        <translation>— %1 cases, each a reset and up to %2 clocks; what the cases name is checked. The first failed case is given.</translation>
    </message>
    <message>
        <source>Набор тестов:</source>
        <translation>Test set:</translation>
    </message>
    <message>
        <source>Пройдено</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Баллы</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Слева здесь — то, что требует случай; где случаю всё равно, там значение работы.</source>
        <translation>The left side here is what the case requires; where the case does not care, the submission’s value.</translation>
    </message>
    <message>
        <source>Нарушены правила набора тестов; случаи не выполнялись.</source>
        <translation>The rules of the test set are broken; no case was run.</translation>
    </message>
    <message>
        <source>Не пройден случай %1; первое различие на шаге «%2».</source>
        <translation>Case %1 failed; the first difference at step “%2”.</translation>
    </message>
    <message>
        <source>Не пройдены случаи (%1 из %2); ниже — первый из них</source>
        <translation>Failed cases (%1 of %2); the first of them below</translation>
    </message>
    <message>
        <source>Граф автомата</source>
        <translation>The automaton&apos;s graph</translation>
    </message>
</context>
<context>
    <name>ContinuousRun</name>
    <message>
        <source>Выполнить тактов</source>
        <translation>Run clocks</translation>
    </message>
    <message>
        <source>Число тактов:</source>
        <translation>Clocks:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Выполнить тактов...</source>
        <translation>Run clocks...</translation>
    </message>
    <message>
        <source>Скорость пуска</source>
        <translation>Run speed</translation>
    </message>
    <message>
        <source>1 такт в секунду</source>
        <translation>1 clock per second</translation>
    </message>
    <message>
        <source>10 тактов в секунду</source>
        <translation>10 clocks per second</translation>
    </message>
    <message>
        <source>100 тактов в секунду</source>
        <translation>100 clocks per second</translation>
    </message>
    <message>
        <source>Как можно быстрее</source>
        <translation>As fast as possible</translation>
    </message>
    <message>
        <source>Условие остановки...</source>
        <translation>Stop condition...</translation>
    </message>
    <message>
        <source>Остановлено, выполнено тактов: %1</source>
        <translation>Stopped after %1 clocks</translation>
    </message>
    <message>
        <source>Выполнено тактов: %1</source>
        <translation>Clocks run: %1</translation>
    </message>
    <message>
        <source>Остановлено: %1 = %2, выполнено тактов: %3</source>
        <translation>Stopped: %1 = %2 after %3 clocks</translation>
    </message>
    <message>
        <source>В схеме нет генератора импульсов: такты ничего не изменят</source>
        <translation>The circuit has no pulse generator: clocks would change nothing</translation>
    </message>
    <message>
        <source>Выполняется: тактов %1, %2 тактов/с</source>
        <translation>Running: %1 clocks, %2 clocks/s</translation>
    </message>
</context>
<context>
    <name>DatapathTexts</name>
    <message>
        <source>%1 не используется</source>
        <translation>%1 is not used</translation>
    </message>
    <message>
        <source>%1 = 1 всегда: ни один бит не проверяется</source>
        <translation>%1 = 1 always: no bit is tested</translation>
    </message>
    <message>
        <source>%1: регистр не выбран</source>
        <translation>%1: no register chosen</translation>
    </message>
    <message>
        <source>%1 = 1, когда %2 = %3</source>
        <translation>%1 = 1 when %2 = %3</translation>
    </message>
    <message>
        <source>, П = %1</source>
        <translation>, C = %1</translation>
    </message>
    <message>
        <source> (* — любое значение)</source>
        <translation> (* is any value)</translation>
    </message>
    <message>
        <source>%1 = 0 всегда: ожидаемое значение задаёт непроверяемые биты</source>
        <translation>%1 = 0 always: the expected value sets bits that are not tested</translation>
    </message>
    <message>
        <source>%1 (двоичное), %2 (десятичное), 0x%3 (шестнадцатеричное)</source>
        <translation>%1 (binary), %2 (decimal), 0x%3 (hexadecimal)</translation>
    </message>
</context>
<context>
    <name>DatapathToolTips</name>
    <message>
        <source>связь: не подключена</source>
        <translation>link: not connected</translation>
    </message>
    <message>
        <source>связь: %1</source>
        <translation>link: %1</translation>
    </message>
    <message>
        <source>, уровень %1</source>
        <translation>, level %1</translation>
    </message>
    <message>
        <source>%1, константа: %2</source>
        <translation>%1, constant: %2</translation>
    </message>
</context>
<context>
    <name>DatapathView</name>
    <message>
        <source>отключение %1</source>
        <translation>disconnect %1</translation>
    </message>
    <message>
        <source>подключение связи %1 к %2</source>
        <translation>connect link %1 to %2</translation>
    </message>
    <message>
        <source>изменение константы %1</source>
        <translation>change constant %1</translation>
    </message>
</context>
<context>
    <name>DiagramTimeline</name>
    <message>
        <source>Микрооперации</source>
        <translation>Micro-operations</translation>
    </message>
    <message>
        <source>Состояние УА</source>
        <translation>Control automaton state</translation>
    </message>
</context>
<context>
    <name>DocumentSession</name>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Новый проект</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Сохранить изменения в новом проекте?</source>
        <translation>Save the changes to the new project?</translation>
    </message>
    <message>
        <source>Сохранить изменения в «%1»?</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>открытие %1</source>
        <translation>open %1</translation>
    </message>
    <message>
        <source>восстановление проекта</source>
        <translation>restore the project</translation>
    </message>
    <message>
        <source>
Файл восстановления сохранён: %1</source>
        <translation>
The recovery file is kept: %1</translation>
    </message>
    <message>
        <source>Ровелан</source>
        <translation>Rovelan</translation>
    </message>
    <message>
        <source>
Несохранённый проект от %1 не восстановлен; файл сохранён: %2</source>
        <translation>
The unsaved project of %1 was not restored; the file is kept: %2</translation>
    </message>
    <message>
        <source>Восстановить несохранённый новый проект от %1?</source>
        <translation>Restore the unsaved new project of %1?</translation>
    </message>
    <message>
        <source>Восстановить несохранённый проект «%1» от %2?</source>
        <translation>Restore the unsaved project “%1” of %2?</translation>
    </message>
</context>
<context>
    <name>ElementBenchDialog</name>
    <message>
        <source>Проверка элемента</source>
        <translation>Element test</translation>
    </message>
    <message>
        <source>Начальное состояние:</source>
        <translation>Initial state:</translation>
    </message>
    <message>
        <source>Состояние, которое даёт сброс: бит k — выход k</source>
        <translation>The state after a reset: bit k is output k</translation>
    </message>
    <message>
        <source>Добавить шаг</source>
        <translation>Add step</translation>
    </message>
    <message>
        <source>Удалить шаг</source>
        <translation>Delete step</translation>
    </message>
    <message>
        <source>Заново</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>Последовательность по умолчанию: каждый вход по очереди</source>
        <translation>The default sequence: each input in turn</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Вперёд &gt;</source>
        <translation>Next &gt;</translation>
    </message>
    <message>
        <source>Замечания:</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вся таблица как текст, столбцы через табуляцию</source>
        <translation>The whole table as text, columns separated by tabs</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Элемент с памятью: состояние и выходы после сброса и после каждого шага. Щелчок по входу меняет его уровень.</source>
        <translation>Element with memory: the state and the outputs after the reset and after each step. Click an input to change its level.</translation>
    </message>
    <message>
        <source>Элемент без памяти: таблица истинности, все сочетания входов.</source>
        <translation>Element without memory: the truth table, every combination of the inputs.</translation>
    </message>
    <message>
        <source>Строки %1–%2 из %3, страница %4 из %5</source>
        <translation>Rows %1–%2 of %3, page %4 of %5</translation>
    </message>
    <message>
        <source>Замечаний нет.</source>
        <translation>No notes.</translation>
    </message>
</context>
<context>
    <name>ElementLibrary</name>
    <message>
        <source>входов %1</source>
        <translation>%1 inputs</translation>
    </message>
    <message>
        <source>выходов %1</source>
        <translation>%1 outputs</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>Больше %1 входов или выходов у элемента %2: действуют первые %1.</source>
        <translation>More than %1 inputs or outputs in the element %2: the first %1 take effect.</translation>
    </message>
    <message>
        <source>Больше %1 входов или выходов у элементов %2: действуют первые %1.</source>
        <translation>More than %1 inputs or outputs in the elements %2: the first %1 take effect.</translation>
    </message>
    <message>
        <source>Файл библиотеки элементов %1 не найден.</source>
        <translation>The element library file %1 was not found.</translation>
    </message>
    <message>
        <source>%1 Доступны только встроенные генераторы.</source>
        <translation>%1 Only the built-in generators are available.</translation>
    </message>
    <message>
        <source>Файл библиотеки элементов %1: последние %2 байт — не целая запись; они не загружены и пропадут при следующей записи библиотеки.</source>
        <translation>The element library file %1: the last %2 bytes are not a whole record; they were not loaded and will be lost when the library is next written.</translation>
    </message>
    <message>
        <source>Файл библиотеки элементов %1 содержит больше %2 записей; при перезаписи лишние записи были бы потеряны, поэтому файл не изменён.</source>
        <translation>The element library file %1 holds more than %2 records; rewriting it would lose the surplus, so the file was not changed.</translation>
    </message>
    <message>
        <source>%1 Файл библиотеки не изменён.</source>
        <translation>%1 The library file was not changed.</translation>
    </message>
    <message>
        <source>Файл библиотеки элементов %1 содержит %2 записей, а библиотека вмещает %3: загружены первые %3.</source>
        <translation>The element library file %1 holds %2 records, but the library takes %3: the first %3 were loaded.</translation>
    </message>
    <message>
        <source>Файл не будет перезаписываться, чтобы не потерять остальные записи.</source>
        <translation>The file will not be rewritten, so that the other records are not lost.</translation>
    </message>
</context>
<context>
    <name>ElementNames</name>
    <message>
        <source>Генератор Импульсов</source>
        <translation>Pulse generator</translation>
    </message>
    <message>
        <source>ГИ</source>
        <translation>PG</translation>
    </message>
    <message>
        <source>Генератор Сигнала Установки</source>
        <translation>Set signal generator</translation>
    </message>
    <message>
        <source>ГОИ</source>
        <translation>SG</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Ровелан</source>
        <translation>Rovelan</translation>
    </message>
</context>
<context>
    <name>FileBackup</name>
    <message>
        <source>Резервная копия %1 не сохранена: %2</source>
        <translation>The backup %1 was not saved: %2</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>Не удалось прочитать файл %1: %2.</source>
        <translation>Could not read the file %1: %2.</translation>
    </message>
    <message>
        <source>Файл %1 не найден.</source>
        <translation>The file %1 was not found.</translation>
    </message>
    <message>
        <source>он слишком велик (%1 байт, допустимо не больше %2)</source>
        <translation>it is too large (%1 bytes, at most %2 allowed)</translation>
    </message>
</context>
<context>
    <name>GraphComparison</name>
    <message>
        <source>тот же автомат с теми же кодами состояний: расхождение — в подключении к операционному автомату</source>
        <translation>the same automaton with the same state codes: the divergence is in the wiring to the datapath</translation>
    </message>
    <message>
        <source>тот же автомат, состояния закодированы иначе: расхождение — в подключении к операционному автомату</source>
        <translation>the same automaton with its states coded otherwise: the divergence is in the wiring to the datapath</translation>
    </message>
    <message>
        <source>граф автомата прочитан не полностью: сравнить графы нельзя</source>
        <translation>the automaton&apos;s graph was not read whole: the graphs cannot be compared</translation>
    </message>
    <message>
        <source>переход в другое состояние: из %1 эталон переходит в %2 (код %3), работа — в состояние с кодом %4</source>
        <translation>a transition to another state: from %1 the reference goes to %2 (code %3), the submission to the state with code %4</translation>
    </message>
    <message>
        <source>переход в другое состояние: из %1 при %2 эталон переходит в %3 (код %4), работа — в состояние с кодом %5</source>
        <translation>a transition to another state: from %1 with %2 the reference goes to %3 (code %4), the submission to the state with code %5</translation>
    </message>
    <message>
        <source>другие микрооперации на переходе из %1 при %2: у эталона %3, у работы %4</source>
        <translation>other micro-operations on the transition from %1 with %2: the reference %3, the submission %4</translation>
    </message>
    <message>
        <source>другие микрооперации на переходе из %1: у эталона %2, у работы %3</source>
        <translation>other micro-operations on the transition from %1: the reference %2, the submission %3</translation>
    </message>
    <message>
        <source>другие микрооперации в состоянии %1 при %2: у эталона %3, у работы %4</source>
        <translation>other micro-operations in state %1 with %2: the reference %3, the submission %4</translation>
    </message>
    <message>
        <source>другие микрооперации в состоянии %1: у эталона %2, у работы %3</source>
        <translation>other micro-operations in state %1: the reference %2, the submission %3</translation>
    </message>
</context>
<context>
    <name>GraphLayout</name>
    <message>
        <source>Graphviz не смог построить граф: %1</source>
        <translation>Graphviz could not lay out the graph: %1</translation>
    </message>
    <message>
        <source>В этой сборке нет Graphviz: граф можно сохранить только как DOT или JSON.</source>
        <translation>This build has no Graphviz: the graph can be saved only as DOT or JSON.</translation>
    </message>
</context>
<context>
    <name>InputGuard</name>
    <message>
        <source>это входной файл %1, он не перезаписывается</source>
        <translation>it is the input file %1, which is not overwritten</translation>
    </message>
    <message>
        <source>в нём находится входной файл %1</source>
        <translation>it holds the input file %1</translation>
    </message>
</context>
<context>
    <name>KeyboardCommands</name>
    <message>
        <source>Режим: Установка/Работа</source>
        <translation>Mode: Setup/Run</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
</context>
<context>
    <name>KeysDialog</name>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Мышь с инструментом «Свойства»: перетаскивание по пустому листу выделяет рамкой; Shift или Ctrl со щелчком добавляет элемент к выделению или убирает его; перетаскивание выделенного элемента двигает всё выделенное. Ctrl с колёсиком мыши меняет масштаб.</source>
        <translation>Mouse with the Properties tool: dragging over empty sheet selects with a band; Shift or Ctrl with a click adds an element to the selection or removes it; dragging a selected element moves the whole selection. Ctrl with the mouse wheel zooms.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language will change when the program is next started.</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Ровелан</source>
        <translation>Rovelan</translation>
    </message>
</context>
<context>
    <name>LibraryDoc</name>
    <message>
        <source>(без имени)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Обозначение</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Выходы</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>(рисунок недоступен)</source>
        <translation>(no picture available)</translation>
    </message>
    <message>
        <source>Обозначение: «%1». Входов: %2, выходов: %3. %4</source>
        <translation>Designation: “%1”. Inputs: %2, outputs: %3. %4</translation>
    </message>
    <message>
        <source>С внутренней памятью.</source>
        <translation>With internal memory.</translation>
    </message>
    <message>
        <source>Без внутренней памяти.</source>
        <translation>Without internal memory.</translation>
    </message>
    <message>
        <source>Таблица истинности: все сочетания входов.</source>
        <translation>Truth table: every combination of the inputs.</translation>
    </message>
    <message>
        <source>Библиотека элементов</source>
        <translation>Element library</translation>
    </message>
    <message>
        <source>ru</source>
        <translation>en</translation>
    </message>
    <message>
        <source>Файл «%1», элементов: %2.</source>
        <translation>File “%1”, elements: %2.</translation>
    </message>
    <message>
        <source>Библиотека пуста.</source>
        <translation>The library is empty.</translation>
    </message>
    <message>
        <source>Таблица истинности: первые %1 из %2 сочетаний входов.</source>
        <translation>Truth table: the first %1 of the %2 combinations of the inputs.</translation>
    </message>
    <message>
        <source>Не показано строк: %1.</source>
        <translation>Rows not shown: %1.</translation>
    </message>
    <message>
        <source>Последовательность: сброс в состояние %1 при всех входах 0; затем каждый вход по очереди поднимается до 1 и опускается; затем все входы ставятся в 1 и каждый по очереди опускается до 0 и поднимается%2. Состояние — число, бит k которого есть выход k.</source>
        <translation>Sequence: a reset to state %1 with every input at 0; then each input in turn is raised to 1 and lowered; then every input is set to 1 and each in turn is lowered to 0 and raised%2. The state is a number whose bit k is output k.</translation>
    </message>
    <message>
        <source>; затем из каждого сочетания входов — в каждое другое</source>
        <translation>; then from every combination of the inputs to every other one</translation>
    </message>
</context>
<context>
    <name>LibraryLocation</name>
    <message>
        <source>папка данных пользователя не определена</source>
        <translation>the user&apos;s data folder is not known</translation>
    </message>
    <message>
        <source>не удалось создать папку %1</source>
        <translation>could not create the folder %1</translation>
    </message>
    <message>
        <source>Библиотека элементов: %1</source>
        <translation>Element library: %1</translation>
    </message>
    <message>
        <source>Библиотека элементов: %1 (своя копия не создана: %2)</source>
        <translation>Element library: %1 (no own copy made: %2)</translation>
    </message>
</context>
<context>
    <name>LibraryMaintenance</name>
    <message>
        <source>%1 Библиотека осталась прежней.</source>
        <translation>%1 The library is unchanged.</translation>
    </message>
    <message>
        <source>Имя %1 длиннее %2 знака: элемент не сохранён.</source>
        <translation>The name %1 is longer than %2 characters: the element was not saved.</translation>
    </message>
    <message>
        <source>В библиотеке уже %1 элементов, новый добавить нельзя. Сохраните под именем имеющегося элемента или удалите ненужный.</source>
        <translation>The library already holds %1 elements; no new one can be added. Save under the name of an existing element or delete one you do not need.</translation>
    </message>
    <message>
        <source>Элемент %1 нельзя удалить: он размещён на схеме (элементов этого типа: %2).</source>
        <translation>The element %1 cannot be deleted: it is placed on the schematic (elements of this type: %2).</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>Экспорт изображения...</source>
        <translation>Export picture...</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Экспорт в PDF...</source>
        <translation>Export to PDF...</translation>
    </message>
    <message>
        <source>Экспорт изображения</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Экспорт в PDF</source>
        <translation>Export to PDF</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Не удалось напечатать: принтер недоступен.</source>
        <translation>Could not print: the printer is not available.</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Экспорт изображения</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Что сохранить</source>
        <translation>What to save</translation>
    </message>
    <message>
        <source>Схема (УА)</source>
        <translation>Schematic (control unit)</translation>
    </message>
    <message>
        <source>Операционный автомат</source>
        <translation>Datapath</translation>
    </message>
    <message>
        <source>Временные диаграммы</source>
        <translation>Timing diagrams</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>1× (как на экране при 100 %)</source>
        <translation>1× (as on screen at 100 %)</translation>
    </message>
    <message>
        <source>2× (каждый пиксель вдвое)</source>
        <translation>2× (each pixel doubled)</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>изображение не удалось закодировать</source>
        <translation>the picture could not be encoded</translation>
    </message>
</context>
<context>
    <name>PicturePrint</name>
    <message>
        <source>проект не сохранён</source>
        <translation>project not saved</translation>
    </message>
    <message>
        <source>страницы не удалось нарисовать</source>
        <translation>the pages could not be drawn</translation>
    </message>
    <message>
        <source>проект</source>
        <translation>project</translation>
    </message>
</context>
<context>
    <name>PlacementReasons</name>
    <message>
        <source>Здесь нельзя поставить элемент: место вне столбцов схемы</source>
        <translation>No element can go here: the place is outside the schematic&apos;s columns</translation>
    </message>
    <message>
        <source>Здесь нельзя поставить элемент: слишком близко к верхнему краю</source>
        <translation>No element can go here: too close to the top edge</translation>
    </message>
    <message>
        <source>Место занято элементом D%1</source>
        <translation>The place is taken by D%1</translation>
    </message>
    <message>
        <source>Здесь элемент нельзя было бы потом выбрать: он скрыт соседями или краем схемы</source>
        <translation>An element here could not be selected later: its neighbours or the edge would hide it</translation>
    </message>
    <message>
        <source>Выход %1 уже подключён к связи %2</source>
        <translation>Output %1 is already connected to link %2</translation>
    </message>
    <message>
        <source>Связь %1 уже подаётся с выхода %2: у связи может быть только один источник</source>
        <translation>Link %1 is already driven by output %2: a link can have only one source</translation>
    </message>
    <message>
        <source>Сначала выберите связь: «Добавить связь» открывает список связей</source>
        <translation>Choose a link first: “Add link” opens the list of links</translation>
    </message>
    <message>
        <source>В режиме работы схема не редактируется</source>
        <translation>The schematic cannot be edited in run mode</translation>
    </message>
    <message>
        <source>Здесь элемент закрыл бы D%1: того нельзя было бы потом выбрать</source>
        <translation>An element here would cover D%1: it could not be selected later</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>Файл проекта не открыт: %1</source>
        <translation>The project file was not opened: %1</translation>
    </message>
    <message>
        <source>%1 в файле — %2, допустимо от 0 до %3.</source>
        <translation>%1 in the file is %2; 0 to %3 allowed.</translation>
    </message>
    <message>
        <source>файл короче заголовка (%1 байт из %2).</source>
        <translation>the file is shorter than its header (%1 bytes of %2).</translation>
    </message>
    <message>
        <source>число связей</source>
        <translation>the number of links</translation>
    </message>
    <message>
        <source>число элементов</source>
        <translation>the number of elements</translation>
    </message>
    <message>
        <source>число временных диаграмм</source>
        <translation>the number of timing diagrams</translation>
    </message>
    <message>
        <source>число регистров</source>
        <translation>the number of registers</translation>
    </message>
    <message>
        <source>число микроопераций</source>
        <translation>the number of micro-operations</translation>
    </message>
    <message>
        <source>число логических условий</source>
        <translation>the number of logic conditions</translation>
    </message>
    <message>
        <source>файл обрезан: %1 байт, а его заголовок требует %2.</source>
        <translation>the file is cut short: %1 bytes, but its header needs %2.</translation>
    </message>
    <message>
        <source>элемент D%1: вход %2 ссылается на несуществующую связь %3.</source>
        <translation>element D%1: input %2 refers to the non-existent link %3.</translation>
    </message>
    <message>
        <source>элемент D%1: выход %2 ссылается на несуществующую связь %3.</source>
        <translation>element D%1: output %2 refers to the non-existent link %3.</translation>
    </message>
    <message>
        <source>микрооперация y%1 ссылается на несуществующую связь %2.</source>
        <translation>micro-operation y%1 refers to the non-existent link %2.</translation>
    </message>
    <message>
        <source>логическое условие x%1 ссылается на несуществующую связь %2.</source>
        <translation>logic condition x%1 refers to the non-existent link %2.</translation>
    </message>
    <message>
        <source>логическое условие x%1 проверяет несуществующий регистр %2.</source>
        <translation>logic condition x%1 tests the non-existent register %2.</translation>
    </message>
    <message>
        <source>временная диаграмма %1 ссылается на несуществующую связь %2.</source>
        <translation>timing diagram %1 refers to the non-existent link %2.</translation>
    </message>
    <message>
        <source>временная диаграмма %1 ссылается на несуществующий элемент D%2.</source>
        <translation>timing diagram %1 refers to the non-existent element D%2.</translation>
    </message>
    <message>
        <source>временная диаграмма %1 ссылается на несуществующий вывод %2 элемента D%3.</source>
        <translation>timing diagram %1 refers to the non-existent pin %2 of element D%3.</translation>
    </message>
    <message>
        <source>временная диаграмма %1 имеет неизвестный вид %2.</source>
        <translation>timing diagram %1 has the unknown kind %2.</translation>
    </message>
    <message>
        <source>в библиотеке элементов нет типа, который использует проект: %1.</source>
        <translation>the element library lacks a type the project uses: %1.</translation>
    </message>
    <message>
        <source>в библиотеке элементов нет типов, которые использует проект: %1.</source>
        <translation>the element library lacks types the project uses: %1.</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>тип %1 (элемент %2): по сохранённому номеру в библиотеке ничего нет</source>
        <translation>type %1 (element %2): nothing in the library at its stored number</translation>
    </message>
    <message>
        <source>тип %1 (элементы %2): по сохранённому номеру в библиотеке ничего нет</source>
        <translation>type %1 (elements %2): nothing in the library at its stored number</translation>
    </message>
    <message>
        <source>тип %1 (элемент %2): по сохранённому номеру это теперь %3</source>
        <translation>type %1 (element %2): its stored number is now %3</translation>
    </message>
    <message>
        <source>тип %1 (элементы %2): по сохранённому номеру это теперь %3</source>
        <translation>type %1 (elements %2): its stored number is now %3</translation>
    </message>
    <message>
        <source>связь %1 подключена к двум выходам: D%2 (выход %3) и D%4 (выход %5); у связи может быть только один источник.</source>
        <translation>link %1 is connected to two outputs: D%2 (output %3) and D%4 (output %5); a link can have only one source.</translation>
    </message>
</context>
<context>
    <name>ProjectFileCommands</name>
    <message>
        <source>Файлы проекта (*.kfq)</source>
        <translation>Project files (*.kfq)</translation>
    </message>
    <message>
        <source>В библиотеке элементов нет типа, который использует проект:</source>
        <translation>The element library lacks a type the project uses:</translation>
    </message>
    <message>
        <source>В библиотеке элементов нет типов, которые использует проект:</source>
        <translation>The element library lacks types the project uses:</translation>
    </message>
    <message>
        <source>Открыть, заменив их этими элементами?</source>
        <translation>Open it with these elements in their place?</translation>
    </message>
    <message>
        <source>Ровелан</source>
        <translation>Rovelan</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Открытие файла</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Сохранение файла</source>
        <translation>Save File</translation>
    </message>
</context>
<context>
    <name>PulseHistoryCommands</name>
    <message>
        <source>Экспорт данных</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>Данные диаграмм CSV (*.csv)</source>
        <translation>Diagram data CSV (*.csv)</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step Back</translation>
    </message>
    <message>
        <source>Вписать</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Экспорт данных...</source>
        <translation>Export Data...</translation>
    </message>
    <message>
        <source>Такт дан от просмотренного такта %1; более поздние такты (%2) отброшены.</source>
        <translation>Pulse given from the viewed pulse %1; the later pulses (%2) were dropped.</translation>
    </message>
    <message>
        <source>Такт %1 из %2: просмотр</source>
        <translation>Pulse %1 of %2: viewing</translation>
    </message>
</context>
<context>
    <name>Questions</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Quotes</name>
    <message>
        <source>«</source>
        <translation>“</translation>
    </message>
    <message>
        <source>»</source>
        <translation>”</translation>
    </message>
</context>
<context>
    <name>SchematicFragment</name>
    <message>
        <source>Не вставлено: в этой библиотеке нет элемента %1.</source>
        <translation>Not pasted: this library has no element %1.</translation>
    </message>
    <message>
        <source>Не вставлено: в этой библиотеке нет элементов %1.</source>
        <translation>Not pasted: this library has no elements %1.</translation>
    </message>
    <message>
        <source>Не вставлено: в буфере обмена не схема (%1).</source>
        <translation>Not pasted: the clipboard holds no schematic (%1).</translation>
    </message>
    <message>
        <source>Не вставлено: в буфере обмена нет элементов.</source>
        <translation>Not pasted: the clipboard holds no elements.</translation>
    </message>
    <message>
        <source>Не вставлено: в схеме есть место ещё для %1 элементов, а вставляется %2.</source>
        <translation>Not pasted: the schematic has room for %1 more elements, and %2 are pasted.</translation>
    </message>
    <message>
        <source>Не вставлено: для вставки нужно %1 новых связей, а места есть для %2.</source>
        <translation>Not pasted: the paste needs %1 new links, and there is room for %2.</translation>
    </message>
</context>
<context>
    <name>SchematicMouse</name>
    <message>
        <source>Схема заполнена: больше %1 элементов разместить нельзя.</source>
        <translation>The schematic is full: no more than %1 elements can be placed.</translation>
    </message>
    <message>
        <source>перемещение D%1</source>
        <translation>move D%1</translation>
    </message>
    <message>
        <source>изменение свойств D%1</source>
        <translation>properties of D%1</translation>
    </message>
    <message>
        <source>размещение D%1</source>
        <translation>place D%1</translation>
    </message>
    <message>
        <source>удаление D%1</source>
        <translation>delete D%1</translation>
    </message>
    <message>
        <source>подключение связи %1 к D%2</source>
        <translation>connect link %1 to D%2</translation>
    </message>
    <message>
        <source>отключение вывода D%1</source>
        <translation>disconnect a pin of D%1</translation>
    </message>
    <message>
        <source>отключение связи %1 от D%2</source>
        <translation>disconnect link %1 from D%2</translation>
    </message>
    <message>
        <source>перемещение элементов: %1</source>
        <translation>moving elements: %1</translation>
    </message>
    <message>
        <source>удаление элементов: %1</source>
        <translation>deleting elements: %1</translation>
    </message>
    <message>
        <source>вставка элементов: %1</source>
        <translation>pasting elements: %1</translation>
    </message>
    <message>
        <source>Вставлено элементов: %1</source>
        <translation>Elements pasted: %1</translation>
    </message>
    <message>
        <source>выводы соединены с имеющимися связями %1</source>
        <translation>pins joined the existing links %1</translation>
    </message>
    <message>
        <source>выходы не подключены к связям %1: у связи может быть только один источник</source>
        <translation>outputs not connected to the links %1: a link can have only one source</translation>
    </message>
</context>
<context>
    <name>SchematicToolTips</name>
    <message>
        <source>D%1.%2 — выход %3</source>
        <translation>D%1.%2 — output %3</translation>
    </message>
    <message>
        <source>D%1.%2 — вход %3</source>
        <translation>D%1.%2 — input %3</translation>
    </message>
    <message>
        <source>связь: %1</source>
        <translation>link: %1</translation>
    </message>
    <message>
        <source>связь: не подключена</source>
        <translation>link: not connected</translation>
    </message>
    <message>
        <source>уровень: %1</source>
        <translation>level: %1</translation>
    </message>
    <message>
        <source>D%1: %2</source>
        <translation>D%1: %2</translation>
    </message>
</context>
<context>
    <name>SelectionCommands</name>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Удалить выделенное</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Снять выделение</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>Ничего не выделено: выделите элементы инструментом «Свойства»</source>
        <translation>Nothing is selected: select elements with the Properties tool</translation>
    </message>
    <message>
        <source>Скопировано элементов: %1</source>
        <translation>Elements copied: %1</translation>
    </message>
    <message>
        <source>В режиме работы схема не редактируется</source>
        <translation>The schematic cannot be edited in run mode</translation>
    </message>
    <message>
        <source>вырезание элементов: %1</source>
        <translation>cutting elements: %1</translation>
    </message>
    <message>
        <source>В буфере обмена нет элементов схемы: сначала скопируйте их</source>
        <translation>The clipboard holds no schematic elements: copy some first</translation>
    </message>
    <message>
        <source>Щёлкните там, куда вставить элементы; Esc или правая кнопка — отмена</source>
        <translation>Click where the elements go; Esc or the right button cancels</translation>
    </message>
    <message>
        <source>удаление элементов: %1</source>
        <translation>deleting elements: %1</translation>
    </message>
</context>
<context>
    <name>StatusMessages</name>
    <message>
        <source>Схема не устанавливается</source>
        <translation>The circuit does not settle</translation>
    </message>
    <message>
        <source>Схема не устанавливается: %1 продолжает переключаться</source>
        <translation>The circuit does not settle: %1 keeps switching</translation>
    </message>
    <message>
        <source>Схема не устанавливается: %1 продолжают переключаться</source>
        <translation>The circuit does not settle: %1 keep switching</translation>
    </message>
</context>
<context>
    <name>StopConditionDialog</name>
    <message>
        <source>Условие остановки</source>
        <translation>Stop condition</translation>
    </message>
    <message>
        <source>Останавливать пуск, когда</source>
        <translation>Stop the run when</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Пуск останавливается после такта, в котором условие стало истинным.</source>
        <translation>The run stops after the clock in which the condition became true.</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>на диске нет свободного места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>исчерпана дисковая квота</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>файл доступен только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>файл или устройство заняты другой программой</source>
        <translation>the file or the device is in use by another program</translation>
    </message>
    <message>
        <source>файл занят выполняющейся программой</source>
        <translation>the file is in use by a running program</translation>
    </message>
    <message>
        <source>папка не пуста</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>такой файл уже есть</source>
        <translation>such a file already exists</translation>
    </message>
    <message>
        <source>файл нельзя переместить на другой диск одним шагом</source>
        <translation>the file cannot be moved to another disk in one step</translation>
    </message>
    <message>
        <source>программа открыла слишком много файлов</source>
        <translation>the program has too many files open</translation>
    </message>
    <message>
        <source>в системе открыто слишком много файлов</source>
        <translation>the system has too many files open</translation>
    </message>
    <message>
        <source>слишком много символических ссылок подряд (возможно, ссылка на саму себя)</source>
        <translation>too many symbolic links in a row (perhaps a link to itself)</translation>
    </message>
    <message>
        <source>устройство недоступно</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>ресурс временно недоступен, попробуйте ещё раз</source>
        <translation>the resource is temporarily unavailable, try again</translation>
    </message>
    <message>
        <source>операция прервана</source>
        <translation>the operation was interrupted</translation>
    </message>
    <message>
        <source>эта файловая система не поддерживает нужную операцию</source>
        <translation>this file system does not support the operation needed</translation>
    </message>
    <message>
        <source>файл закрыт раньше времени</source>
        <translation>the file was closed too early</translation>
    </message>
    <message>
        <source>программа, принимавшая вывод, завершилась</source>
        <translation>the program taking the output has ended</translation>
    </message>
    <message>
        <source>истекло время ожидания (сетевой диск?)</source>
        <translation>timed out (a network disk?)</translation>
    </message>
    <message>
        <source>диск защищён от записи</source>
        <translation>the disk is write-protected</translation>
    </message>
    <message>
        <source>недопустимое имя файла</source>
        <translation>the file name is not allowed</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>another program is using the file</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Ровелан</source>
        <translation>Rovelan</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Добавить элемент</source>
        <translation>Add element</translation>
    </message>
    <message>
        <source>Удалить элемент</source>
        <translation>Delete element</translation>
    </message>
    <message>
        <source>Добавить связь</source>
        <translation>Add link</translation>
    </message>
    <message>
        <source>Удалить связь</source>
        <translation>Delete link</translation>
    </message>
    <message>
        <source>Режим: Установка/Работа</source>
        <translation>Mode: Setup/Run</translation>
    </message>
    <message>
        <source>Сброс автомата</source>
        <translation>Reset the automaton</translation>
    </message>
    <message>
        <source>Такт автомата</source>
        <translation>Clock the automaton</translation>
    </message>
    <message>
        <source>Показать операционный автомат</source>
        <translation>Show the datapath</translation>
    </message>
    <message>
        <source>Показать временные диаграммы</source>
        <translation>Show the timing diagrams</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Автомат</source>
        <translation>Automaton</translation>
    </message>
    <message>
        <source>Диаграммы</source>
        <translation>Diagrams</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Редактор элементов...</source>
        <translation>Element editor...</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Добавить элемент...</source>
        <translation>Add element...</translation>
    </message>
    <message>
        <source>Добавить связь...</source>
        <translation>Add link...</translation>
    </message>
    <message>
        <source>Копировать УА</source>
        <translation>Copy control unit</translation>
    </message>
    <message>
        <source>Копировать ОА/Диаграммы</source>
        <translation>Copy datapath/diagrams</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Такт</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Свойства...</source>
        <translation>Properties...</translation>
    </message>
    <message>
        <source>Параметры...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Последние файлы</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>удаление неиспользуемых связей</source>
        <translation>delete unused links</translation>
    </message>
    <message>
        <source>создание связи</source>
        <translation>make a link</translation>
    </message>
    <message>
        <source>создание связи %1</source>
        <translation>make link %1</translation>
    </message>
    <message>
        <source>новый проект</source>
        <translation>new project</translation>
    </message>
    <message>
        <source>Код доступа принят: «Файл → Редактор элементов...» доступен.</source>
        <translation>Access code accepted: “File → Element editor...” is available.</translation>
    </message>
    <message>
        <source>изменение временных диаграмм</source>
        <translation>change the timing diagrams</translation>
    </message>
    <message>
        <source>изменение логических условий и констант</source>
        <translation>change the logic conditions and constants</translation>
    </message>
    <message>
        <source>Отменить: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Повторить: %1</source>
        <translation>Redo: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Добавить элемент</source>
        <translation>Add element</translation>
    </message>
    <message>
        <source>Элемент:</source>
        <translation>Element:</translation>
    </message>
    <message>
        <source>Вид и начальное состояние:</source>
        <translation>Look and initial state:</translation>
    </message>
    <message>
        <source>Отображать состояние входов</source>
        <translation>Show the state of the inputs</translation>
    </message>
    <message>
        <source>Отображать состояние выходов</source>
        <translation>Show the state of the outputs</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Свойства элемента</source>
        <translation>Element properties</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Добавить связь</source>
        <translation>Add link</translation>
    </message>
    <message>
        <source>Связь:</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Существующие соединения:</source>
        <translation>Existing connections:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>(Нет созданых связей)</source>
        <translation>(No links made)</translation>
    </message>
    <message>
        <source>Создано %1 связей: новую связь создать нельзя.</source>
        <translation>%1 links exist: no new link can be made.</translation>
    </message>
    <message>
        <source>Имя связи должно состоять из 1–3 символов кодировки Windows-1251.</source>
        <translation>A link name must be 1–3 characters of the Windows-1251 encoding.</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Временные диаграммы</source>
        <translation>Timing diagrams</translation>
    </message>
    <message>
        <source>Добавить &gt;&gt;</source>
        <translation>Add &gt;&gt;</translation>
    </message>
    <message>
        <source>Отображаемые сигналы</source>
        <translation>Signals shown</translation>
    </message>
    <message>
        <source>&lt;&lt; Удалить</source>
        <translation>&lt;&lt; Remove</translation>
    </message>
    <message>
        <source>Количество последних видимых тактов:</source>
        <translation>Last clocks shown:</translation>
    </message>
    <message>
        <source>С точностью до задержки на элементе</source>
        <translation>Down to the delay of one element</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>(Нет отображаемых сигналов)</source>
        <translation>(No signals shown)</translation>
    </message>
    <message>
        <source>(Нет связей)</source>
        <translation>(No links)</translation>
    </message>
    <message>
        <source>(Нет элементов)</source>
        <translation>(No elements)</translation>
    </message>
    <message>
        <source>Связи</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Выходы</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Нельзя отображать больше %1 сигналов.</source>
        <translation>No more than %1 signals can be shown.</translation>
    </message>
    <message>
        <source>Сигналы добавляются и удаляются только в режиме установки.</source>
        <translation>Signals are added and removed in setup mode only.</translation>
    </message>
    <message>
        <source>Регистры</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>в шестнадцатеричном виде</source>
        <translation>in hexadecimal</translation>
    </message>
    <message>
        <source>Сработавшие микрооперации</source>
        <translation>Fired micro-operations</translation>
    </message>
    <message>
        <source>Состояние автомата</source>
        <translation>Automaton state</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Управляющие сигналы и логические условия</source>
        <translation>Control signals and logic conditions</translation>
    </message>
    <message>
        <source>Формирование логических условий</source>
        <translation>Logic conditions</translation>
    </message>
    <message>
        <source>ЛУ:</source>
        <translation>LC:</translation>
    </message>
    <message>
        <source>Включено</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Элемент:</source>
        <translation>Element:</translation>
    </message>
    <message>
        <source>П</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Константы</source>
        <translation>Constants</translation>
    </message>
    <message>
        <source>Константа RGА:</source>
        <translation>RGA constant:</translation>
    </message>
    <message>
        <source>Константа RGB:</source>
        <translation>RGB constant:</translation>
    </message>
    <message>
        <source>Константа RGC:</source>
        <translation>RGC constant:</translation>
    </message>
    <message>
        <source>Константа CT2:</source>
        <translation>CT2 constant:</translation>
    </message>
    <message>
        <source>Тип автомата</source>
        <translation>Automaton type</translation>
    </message>
    <message>
        <source>Мура</source>
        <translation>Moore</translation>
    </message>
    <message>
        <source>Мили</source>
        <translation>Mealy</translation>
    </message>
    <message>
        <source>Микрооперации</source>
        <translation>Micro-operations</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>О Программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ровелан</source>
        <translation>Rovelan</translation>
    </message>
    <message>
        <source>Версия 1.0 release</source>
        <translation>Version 1.0 release</translation>
    </message>
    <message>
        <source>Учебный стенд по организации ЭВМ. Управляющий автомат собирается из элементов библиотеки, связывается с операционным автоматом (регистры RGA, RGB, RGC, счётчик CT2, триггер TP) и исполняется по тактам, по Муру или по Мили. Работа видна на регистрах и на временных диаграммах.</source>
        <translation>A teaching bench for computer organisation. The control automaton is built from library elements, wired to the datapath (registers RGA, RGB, RGC, counter CT2, flip-flop TP) and run clock by clock, Moore or Mealy. Its work shows in the registers and the timing diagrams.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Редактор библиотеки элементов</source>
        <translation>Element library editor</translation>
    </message>
    <message>
        <source>Вид элемента:</source>
        <translation>Element look:</translation>
    </message>
    <message>
        <source>Обозначение:</source>
        <translation>Designation:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Левое поле</source>
        <translation>Left field</translation>
    </message>
    <message>
        <source>Правое поле</source>
        <translation>Right field</translation>
    </message>
    <message>
        <source>Число входов:</source>
        <translation>Inputs:</translation>
    </message>
    <message>
        <source>Число выходов:</source>
        <translation>Outputs:</translation>
    </message>
    <message>
        <source>Номер входа:</source>
        <translation>Input no.:</translation>
    </message>
    <message>
        <source>Номер выхода:</source>
        <translation>Output no.:</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Символ:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>(Нет)</source>
        <translation>(None)</translation>
    </message>
    <message>
        <source>Инверсия</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>Спад</source>
        <translation>Fall</translation>
    </message>
    <message>
        <source>Фронт</source>
        <translation>Rise</translation>
    </message>
    <message>
        <source>Наличие внутренней памяти</source>
        <translation>Has internal memory</translation>
    </message>
    <message>
        <source>АЛГОРИТМ РАБОТЫ:</source>
        <translation>ALGORITHM:</translation>
    </message>
    <message>
        <source>Замещение текущего состояния выходов константой:</source>
        <translation>Replace the current output state with the constant:</translation>
    </message>
    <message>
        <source>Группа приоритета:</source>
        <translation>Priority group:</translation>
    </message>
    <message>
        <source>Приоритет:</source>
        <translation>Priority:</translation>
    </message>
    <message>
        <source>Операции:</source>
        <translation>Operations:</translation>
    </message>
    <message>
        <source>НУ:</source>
        <translation>Low:</translation>
    </message>
    <message>
        <source>И</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>ИЛИ</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>ИСКЛЮЧАЮЩЕЕ ИЛИ</source>
        <translation>EXCLUSIVE OR</translation>
    </message>
    <message>
        <source>НЕ</source>
        <translation>NOT</translation>
    </message>
    <message>
        <source>СДВИГ ВЛЕВО</source>
        <translation>SHIFT LEFT</translation>
    </message>
    <message>
        <source>СДВИГ ВПРАВО</source>
        <translation>SHIFT RIGHT</translation>
    </message>
    <message>
        <source>СЛОЖЕНИЕ</source>
        <translation>ADD</translation>
    </message>
    <message>
        <source>ВЫЧИТАНИЕ</source>
        <translation>SUBTRACT</translation>
    </message>
    <message>
        <source>ПРИСВАИВАНИЕ</source>
        <translation>ASSIGN</translation>
    </message>
    <message>
        <source>ПЕРЕХОД В ДРУГУЮ ГРУППУ ПРИОРИТЕТОВ</source>
        <translation>GO TO ANOTHER PRIORITY GROUP</translation>
    </message>
    <message>
        <source>СБРОС (R)</source>
        <translation>RESET (R)</translation>
    </message>
    <message>
        <source>ВУ:</source>
        <translation>High:</translation>
    </message>
    <message>
        <source>Спад:</source>
        <translation>Fall:</translation>
    </message>
    <message>
        <source>Фронт:</source>
        <translation>Rise:</translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Удалить...</source>
        <translation>Delete...</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Безымянный</source>
        <translation>Unnamed</translation>
    </message>
    <message>
        <source>В имени «%1» есть знаки, которых нет в кодировке Windows-1251: элемент не сохранён.</source>
        <translation>The name “%1” has characters that the Windows-1251 encoding lacks: the element was not saved.</translation>
    </message>
    <message>
        <source>Таблица истинности или последовательность шагов рабочего элемента, ещё не сохранённого</source>
        <translation>The truth table or step sequence of the element being edited, even unsaved</translation>
    </message>
    <message>
        <source>Проверить...</source>
        <translation>Test...</translation>
    </message>
    <message>
        <source>Новый элемент</source>
        <translation>New element</translation>
    </message>
    <message>
        <source>Элемент «%1» уже есть в библиотеке. Заменить его?</source>
        <translation>The element “%1” is already in the library. Replace it?</translation>
    </message>
    <message>
        <source>Удалить элемент «%1» из библиотеки?</source>
        <translation>Delete the element “%1” from the library?</translation>
    </message>
</context>
<context>
    <name>TForm8</name>
    <message>
        <source>Выбор элемента</source>
        <translation>Choose an element</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TestCheckDialog</name>
    <message>
        <source>сброс</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Проверка по тестам</source>
        <translation>Check on tests</translation>
    </message>
    <message>
        <source>Проверить по тестам...</source>
        <translation>Check on tests...</translation>
    </message>
    <message>
        <source>Выбрать набор...</source>
        <translation>Choose set...</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Случай</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Константы</source>
        <translation>Constants</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Что</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Ожидалось</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Получено</source>
        <translation>Got</translation>
    </message>
    <message>
        <source>Двойной щелчок по непройденному случаю показывает его в окне: такт, который последует, даёт первое различие.</source>
        <translation>Double-click a failed case to show it in the window: the next clock gives the first difference.</translation>
    </message>
    <message>
        <source>Набор тестов</source>
        <translation>Test set</translation>
    </message>
    <message>
        <source>Наборы тестов (*.rvt);;Все файлы (*)</source>
        <translation>Test sets (*.rvt);;All files (*)</translation>
    </message>
    <message>
        <source>Набор тестов не выбран</source>
        <translation>No test set chosen</translation>
    </message>
    <message>
        <source>Набор тестов: %1</source>
        <translation>Test set: %1</translation>
    </message>
    <message>
        <source>Проверка...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>Нарушены правила набора, случаи не выполнялись: %1</source>
        <translation>The rules of the set are broken, no case was run: %1</translation>
    </message>
    <message>
        <source>пройден</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>не установилась</source>
        <translation>not settled</translation>
    </message>
    <message>
        <source>не пройден</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>конец случая</source>
        <translation>end of the case</translation>
    </message>
    <message>
        <source>на шаге %1</source>
        <translation>at step %1</translation>
    </message>
    <message>
        <source>Проверка прервана: пройдено %1 из %2 выполненных (всего случаев %3)</source>
        <translation>Check cancelled: %1 of the %2 cases run passed (%3 cases in all)</translation>
    </message>
    <message>
        <source>Пройдено %1 из %2</source>
        <translation>Passed %1 of %2</translation>
    </message>
    <message>
        <source>константы случая %1</source>
        <translation>constants of case %1</translation>
    </message>
    <message>
        <source>схема не устанавливается</source>
        <translation>the circuit does not settle</translation>
    </message>
    <message>
        <source>случай кончается не на том шаге</source>
        <translation>the case ends at another step</translation>
    </message>
    <message>
        <source>%1 = %2, ожидалось %3</source>
        <translation>%1 = %2, expected %3</translation>
    </message>
    <message>
        <source>Случай %1: уже после сброса %2</source>
        <translation>Case %1: right after the reset %2</translation>
    </message>
    <message>
        <source>Случай %1: на следующем такте (%2) %3</source>
        <translation>Case %1: at the next clock (%2) %3</translation>
    </message>
</context>
<context>
    <name>TestSet</name>
    <message>
        <source>Мили</source>
        <translation>Mealy</translation>
    </message>
    <message>
        <source>Мура</source>
        <translation>Moore</translation>
    </message>
    <message>
        <source>нужен автомат %1, а в работе автомат %2</source>
        <translation>a %1 automaton is required, the submission is %2</translation>
    </message>
    <message>
        <source>элемент D%1 типа «%2» не из разрешённых</source>
        <translation>element D%1 of type “%2” is not allowed</translation>
    </message>
    <message>
        <source>элементов %1, допустимо не больше %2</source>
        <translation>%1 elements, at most %2 allowed</translation>
    </message>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>%1: ожидалось %2, а строка кончилась</source>
        <translation>%1: expected %2, the line ended</translation>
    </message>
    <message>
        <source>%1: ожидалось %2, найдено «%3»</source>
        <translation>%1: expected %2, found “%3”</translation>
    </message>
    <message>
        <source>число от %1 до %2</source>
        <translation>a number from %1 to %2</translation>
    </message>
    <message>
        <source>«=»</source>
        <translation>“=”</translation>
    </message>
    <message>
        <source>y1…y24 или none</source>
        <translation>y1…y24 or none</translation>
    </message>
    <message>
        <source>число от 0 до 255 или X</source>
        <translation>a number from 0 to 255 or X</translation>
    </message>
    <message>
        <source>0, 1 или X</source>
        <translation>0, 1 or X</translation>
    </message>
    <message>
        <source>имя регистра (RGA, RGB, RGC, CT2, TP), y1…y24 или fires</source>
        <translation>a register name (RGA, RGB, RGC, CT2, TP), y1…y24 or fires</translation>
    </message>
    <message>
        <source>проверяемые значения (например, RGC=15)</source>
        <translation>values to check (such as RGC=15)</translation>
    </message>
    <message>
        <source>имя случая</source>
        <translation>a case name</translation>
    </message>
    <message>
        <source>%1: случай «%2» уже описан в строке %3</source>
        <translation>%1: case “%2” is already given on line %3</translation>
    </message>
    <message>
        <source>«:» после имени случая</source>
        <translation>“:” after the case name</translation>
    </message>
    <message>
        <source>константа (A, B, C, CT2) или weight</source>
        <translation>a constant (A, B, C, CT2) or weight</translation>
    </message>
    <message>
        <source>имя регистра (RGA, RGB, RGC, CT2, TP)</source>
        <translation>a register name (RGA, RGB, RGC, CT2, TP)</translation>
    </message>
    <message>
        <source>moore или mealy</source>
        <translation>moore or mealy</translation>
    </message>
    <message>
        <source>имя типа элемента</source>
        <translation>an element type name</translation>
    </message>
    <message>
        <source>title, pulses, until, automaton, allow, max-elements, case, at, end или stops</source>
        <translation>title, pulses, until, automaton, allow, max-elements, case, at, end or stops</translation>
    </message>
    <message>
        <source>конец строки</source>
        <translation>the end of the line</translation>
    </message>
    <message>
        <source>номер шага (0 — сброс)</source>
        <translation>a step number (0 is the reset)</translation>
    </message>
    <message>
        <source>«:»</source>
        <translation>“:”</translation>
    </message>
    <message>
        <source>строка «case …» перед проверками</source>
        <translation>a “case …” line before the checks</translation>
    </message>
    <message>
        <source>case, at, end или stops (заголовок пишется до случаев)</source>
        <translation>case, at, end or stops (the header comes before the cases)</translation>
    </message>
    <message>
        <source>ключевое слово</source>
        <translation>a keyword</translation>
    </message>
    <message>
        <source>в наборе тестов нет строки «pulses: N» (число тактов случая)</source>
        <translation>the test set has no “pulses: N” line (the clocks of a case)</translation>
    </message>
    <message>
        <source>в наборе тестов нет ни одного случая («case …»)</source>
        <translation>the test set has no case (“case …”)</translation>
    </message>
    <message>
        <source>случай «%1» (строка %2): шаг %3 дальше последнего такта %4</source>
        <translation>case “%1” (line %2): step %3 is past the last clock %4</translation>
    </message>
    <message>
        <source>строка %1: текст не в кодировке UTF-8</source>
        <translation>line %1: the text is not UTF-8</translation>
    </message>
    <message>
        <source>Набор тестов %1 не прочитан: %2</source>
        <translation>Test set %1 not read: %2</translation>
    </message>
</context>
<context>
    <name>VcdExport</name>
    <message>
        <source>Экспорт в VCD</source>
        <translation>Export to VCD</translation>
    </message>
    <message>
        <source>Временные диаграммы VCD (*.vcd)</source>
        <translation>VCD timing diagrams (*.vcd)</translation>
    </message>
    <message>
        <source>Экспорт в VCD...</source>
        <translation>Export to VCD...</translation>
    </message>
</context>
<context>
    <name>ZoomController</name>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Схема</source>
        <translation>Schematic</translation>
    </message>
    <message>
        <source>Правая панель</source>
        <translation>Right pane</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Панель под указателем мыши</source>
        <translation>The pane under the mouse pointer</translation>
    </message>
</context>
<context>
    <name>rovelan-libtool</name>
    <message>
        <source>справка: rovelan-libtool --help</source>
        <translation>help: rovelan-libtool --help</translation>
    </message>
    <message>
        <source>не указана команда</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>после -o нужно имя файла</source>
        <translation>-o needs a file name</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>unexpected argument “%1”</translation>
    </message>
    <message>
        <source>не указан входной файл</source>
        <translation>no input file given</translation>
    </message>
    <message>
        <source>для build нужен -o ФАЙЛ</source>
        <translation>build needs -o FILE</translation>
    </message>
    <message>
        <source>неизвестная команда «%1»</source>
        <translation>unknown command “%1”</translation>
    </message>
    <message>
        <source>текст обрывается</source>
        <translation>the text ends too early</translation>
    </message>
    <message>
        <source>после конца документа идёт ещё текст</source>
        <translation>more text follows the end of the document</translation>
    </message>
    <message>
        <source>недопустимая строка (управляющий знак или неверная запись UTF-8)</source>
        <translation>invalid string (a control character or invalid UTF-8)</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>invalid value</translation>
    </message>
    <message>
        <source>неожиданный знак</source>
        <translation>unexpected character</translation>
    </message>
    <message>
        <source>синтаксическая ошибка JSON в строке %1, столбце %2: %3</source>
        <translation>JSON syntax error at line %1, column %2: %3</translation>
    </message>
    <message>
        <source>операнд «%1» должен быть целым числом от -32768 до 32767</source>
        <translation>the operand “%1” must be an integer from -32768 to 32767</translation>
    </message>
    <message>
        <source>неизвестная операция «%1»</source>
        <translation>unknown operation “%1”</translation>
    </message>
    <message>
        <source>неизвестная операция «%1» (ожидается одна из &amp; | ^ ~ &lt; &gt; + - = B R none или 0xNN)</source>
        <translation>unknown operation “%1” (expected one of &amp; | ^ ~ &lt; &gt; + - = B R none or 0xNN)</translation>
    </message>
    <message>
        <source>шестнадцатеричная запись должна иметь чётное число цифр</source>
        <translation>a hexadecimal text must have an even number of digits</translation>
    </message>
    <message>
        <source>недопустимая шестнадцатеричная цифра в «%1»</source>
        <translation>invalid hexadecimal digit in “%1”</translation>
    </message>
    <message>
        <source>текст содержит символы, которых нет в кодировке Windows-1251</source>
        <translation>the text holds characters that the Windows-1251 encoding lacks</translation>
    </message>
    <message>
        <source>текст длиннее %1 символов</source>
        <translation>the text is longer than %1 characters</translation>
    </message>
    <message>
        <source>текст содержит нулевой символ</source>
        <translation>the text holds a null character</translation>
    </message>
    <message>
        <source>ожидается ровно %1 байт в записи hex</source>
        <translation>exactly %1 bytes expected in the hex text</translation>
    </message>
    <message>
        <source>ожидается строка или {&quot;hex&quot;: &quot;...&quot;}</source>
        <translation>a string or {&quot;hex&quot;: &quot;...&quot;} expected</translation>
    </message>
    <message>
        <source>ожидается целое число</source>
        <translation>an integer expected</translation>
    </message>
    <message>
        <source>ожидается число от %1 до %2</source>
        <translation>a number from %1 to %2 expected</translation>
    </message>
    <message>
        <source>ожидается объект</source>
        <translation>an object expected</translation>
    </message>
    <message>
        <source>неизвестное поле «%1»</source>
        <translation>unknown field “%1”</translation>
    </message>
    <message>
        <source>%1, вход %2</source>
        <translation>%1, input %2</translation>
    </message>
    <message>
        <source>нужны поля «name» и «priority»</source>
        <translation>the fields “name” and “priority” are needed</translation>
    </message>
    <message>
        <source>ожидается строка вида &quot;= 1&quot;</source>
        <translation>a string like &quot;= 1&quot; expected</translation>
    </message>
    <message>
        <source>%1, выход %2</source>
        <translation>%1, output %2</translation>
    </message>
    <message>
        <source>нужно поле «name»</source>
        <translation>the field “name” is needed</translation>
    </message>
    <message>
        <source>нет поля «%1»</source>
        <translation>no field “%1”</translation>
    </message>
    <message>
        <source>ожидается список, вместе с «%1» не более чем из 16 %2</source>
        <translation>a list expected, of at most 16 %2 together with “%1”</translation>
    </message>
    <message>
        <source>%1, а выводов может быть не больше 16</source>
        <translation>%1, but there can be at most 16 pins</translation>
    </message>
    <message>
        <source>%1, а в списке «%2» %3</source>
        <translation>%1, but the list “%2” holds %3</translation>
    </message>
    <message>
        <source>вход %1</source>
        <translation>input %1</translation>
    </message>
    <message>
        <source>%1, а у входа бывают 0..3</source>
        <translation>%1, but an input has 0..3</translation>
    </message>
    <message>
        <source>операция %1 не из списка &amp; | ^ ~ &lt; &gt; + - = B R</source>
        <translation>the operation %1 is not one of &amp; | ^ ~ &lt; &gt; + - = B R</translation>
    </message>
    <message>
        <source>выход %1</source>
        <translation>output %1</translation>
    </message>
    <message>
        <source>%1, а у выхода бывают 0..1</source>
        <translation>%1, but an output has 0..1</translation>
    </message>
    <message>
        <source>входов</source>
        <translation>inputs</translation>
    </message>
    <message>
        <source>выходов</source>
        <translation>outputs</translation>
    </message>
    <message>
        <source>библиотека: %1 элементов, а программа загружает не больше %2</source>
        <translation>library: %1 elements, but the program loads at most %2</translation>
    </message>
    <message>
        <source>%1, name: так называется встроенный генератор, проекты нашли бы его, а не этот элемент</source>
        <translation>%1, name: a built-in generator has this name; projects would find it, not this element</translation>
    </message>
    <message>
        <source>%1, name: то же имя, что у элемента %2; проекты нашли бы только тот</source>
        <translation>%1, name: the same name as element %2; projects would find only that one</translation>
    </message>
    <message>
        <source>trailingBytes: неполная запись в конце файла, программа её пропускает</source>
        <translation>trailingBytes: an incomplete record at the end of the file, which the program skips</translation>
    </message>
    <message>
        <source>библиотека</source>
        <translation>library</translation>
    </message>
    <message>
        <source>нет списка «elements»</source>
        <translation>no list “elements”</translation>
    </message>
    <message>
        <source>элемент %1 («%2»)</source>
        <translation>element %1 (“%2”)</translation>
    </message>
    <message>
        <source>элемент %1</source>
        <translation>element %1</translation>
    </message>
    <message>
        <source>ожидается строка шестнадцатеричных цифр</source>
        <translation>a string of hexadecimal digits expected</translation>
    </message>
    <message>
        <source>хвост должен быть короче одной записи (494 байта)</source>
        <translation>the tail must be shorter than one record (494 bytes)</translation>
    </message>
    <message>
        <source>ошибка разбора JSON (код %1)</source>
        <translation>JSON parse error (code %1)</translation>
    </message>
    <message>
        <source>Использование:
  rovelan-libtool build ИСХОДНИК.json -o elements.lib   собрать файл библиотеки
  rovelan-libtool build --as-is ИСХОДНИК.json -o elements.lib
                                                        собрать без проверок (восстановить
                                                        файл из dump байт в байт)
  rovelan-libtool dump elements.lib [-o ИСХОДНИК.json]  записать библиотеку текстом
  rovelan-libtool doc elements.lib [-o library.html]    страница библиотеки для занятий
</source>
        <translation>Usage:
  rovelan-libtool build SOURCE.json -o elements.lib     build the library file
  rovelan-libtool build --as-is SOURCE.json -o elements.lib
                                                        build without checks (restore a
                                                        file from dump byte for byte)
  rovelan-libtool dump elements.lib [-o SOURCE.json]    write the library as text
  rovelan-libtool doc elements.lib [-o library.html]    the library page for the course
</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1» у %2: он только для build</source>
        <translation>unknown option “%1” for %2: it is for build only</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>не удалось записать в стандартный вывод: %1</source>
        <translation>could not write to standard output: %1</translation>
    </message>
</context>
<context>
    <name>rovelan-run</name>
    <message>
        <source>справка: rovelan-run --help</source>
        <translation>help: rovelan-run --help</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>--clocks: «%1» не является неотрицательным целым числом</source>
        <translation>--clocks: “%1” is not a non-negative integer</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>--quiet, --vcd и --save не сочетаются с --grade</source>
        <translation>--quiet, --vcd and --save do not go with --grade</translation>
    </message>
    <message>
        <source>--grade требует --clocks N с N ≥ 1: без тактов сравнивается только сброс</source>
        <translation>--grade needs --clocks N with N ≥ 1: without clocks only the reset is compared</translation>
    </message>
    <message>
        <source>после эталона нужен хотя бы один файл работы</source>
        <translation>the reference must be followed by at least one submission</translation>
    </message>
    <message>
        <source>--bom относится только к --grade</source>
        <translation>--bom goes only with --grade</translation>
    </message>
    <message>
        <source>не указан файл проекта</source>
        <translation>no project file given</translation>
    </message>
    <message>
        <source>указано больше одного файла проекта</source>
        <translation>more than one project file given</translation>
    </message>
    <message>
        <source>%1 Без библиотеки элементов прогон не выполняется; файл задаётся параметром --library.</source>
        <translation>%1 Nothing is run without the element library; the file is given with --library.</translation>
    </message>
    <message>
        <source>сброс</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>такт %1</source>
        <translation>clock %1</translation>
    </message>
    <message>
        <source>не удалось создать временный файл для строк вывода: %1</source>
        <translation>could not create a temporary file for the output lines: %1</translation>
    </message>
    <message>
        <source>не удалось записать строки вывода во временный файл: %1</source>
        <translation>could not write the output lines to the temporary file: %1</translation>
    </message>
    <message>
        <source>%1: схема не установилась за %2 итераций</source>
        <translation>%1: the circuit did not settle in %2 iterations</translation>
    </message>
    <message>
        <source>%1: схема не установилась за %2 итераций; меняются %3</source>
        <translation>%1: the circuit did not settle in %2 iterations; still changing: %3</translation>
    </message>
    <message>
        <source>%1: эталонная схема не установилась за %2 итераций</source>
        <translation>%1: the reference circuit did not settle in %2 iterations</translation>
    </message>
    <message>
        <source>Не удалось записать отчёт в каталог %1: %2</source>
        <translation>Could not write the report to the folder %1: %2</translation>
    </message>
    <message>
        <source>не удалось подобрать имя временного каталога</source>
        <translation>no free name for a temporary folder</translation>
    </message>
    <message>
        <source>на этом месте находится файл.</source>
        <translation>a file is in its place.</translation>
    </message>
    <message>
        <source>он не пуст и не содержит прежнего отчёта. Отчёт пишется в новый или пустой каталог либо на место прежнего отчёта.</source>
        <translation>it is not empty and holds no earlier report. A report goes into a new or empty folder or in place of an earlier report.</translation>
    </message>
    <message>
        <source>нет каталога %1.</source>
        <translation>the folder %1 does not exist.</translation>
    </message>
    <message>
        <source>--all и --report относятся только к --grade</source>
        <translation>--all and --report belong to --grade only</translation>
    </message>
    <message>
        <source>--clocks: «%1» больше наибольшего числа тактов (%2)</source>
        <translation>--clocks: “%1” is more than the largest number of clocks (%2)</translation>
    </message>
    <message>
        <source>не удалось записать в стандартный вывод: %1</source>
        <translation>could not write to standard output: %1</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>в нём, кроме прежнего отчёта, есть файлы, которых отчёт не писал: %1. Они не удаляются; уберите их или выберите другой каталог.</source>
        <translation>besides the earlier report it holds files the report did not write: %1. They are not deleted; move them away or choose another folder.</translation>
    </message>
    <message>
        <source>это символическая ссылка на %1; отчёт пишется только в настоящий каталог, укажите его самого.</source>
        <translation>it is a symbolic link to %1; the report is written only into a real folder, give that folder itself.</translation>
    </message>
    <message>
        <source>это текущий каталог или каталог, в котором он находится; отчёт пишется в отдельный каталог.</source>
        <translation>it is the current folder or a folder holding it; the report is written into a folder of its own.</translation>
    </message>
    <message>
        <source>страница %1 не записана: %2.</source>
        <translation>page %1 not written: %2.</translation>
    </message>
    <message>
        <source>прежний отчёт с добавленными в него файлами остался в %1: %2.</source>
        <translation>the earlier report with the files added to it was left in %1: %2.</translation>
    </message>
    <message>
        <source>библиотека элементов: %1</source>
        <translation>element library: %1</translation>
    </message>
    <message>
        <source>--constants: «%1» — ожидалось ИМЯ=значения, имя A, B, C или CT2, значения — число от 0 до 15, список через запятую, диапазон 0..15 или all</source>
        <translation>--constants: “%1” — expected NAME=values, the name A, B, C or CT2, the values a number from 0 to 15, a comma-separated list, a range 0..15 or all</translation>
    </message>
    <message>
        <source>--constants: константа %1 названа дважды</source>
        <translation>--constants: constant %1 is named twice</translation>
    </message>
    <message>
        <source>--constants: %1 сочетаний, больше чем %2</source>
        <translation>--constants: %1 combinations, more than %2</translation>
    </message>
    <message>
        <source>--until: «%1» — ожидалось РЕГИСТР=значение, например CT2=0</source>
        <translation>--until: “%1” — expected REGISTER=value, such as CT2=0</translation>
    </message>
    <message>
        <source>--check: «%1» — ожидалось steps или end</source>
        <translation>--check: “%1” — expected steps or end</translation>
    </message>
    <message>
        <source>эталон не установился в случае %1 на шаге %2 (меняются %3)</source>
        <translation>the reference did not settle in case %1 at step %2 (changing: %3)</translation>
    </message>
    <message>
        <source>--jobs: «%1» — ожидалось число потоков от 1 до 1024</source>
        <translation>--jobs: “%1” — expected a number of threads from 1 to 1024</translation>
    </message>
    <message>
        <source>--make-tests требует --clocks N с N ≥ 1</source>
        <translation>--make-tests needs --clocks N with N ≥ 1</translation>
    </message>
    <message>
        <source>--make-tests требует -o ФАЙЛ.rvt</source>
        <translation>--make-tests needs -o FILE.rvt</translation>
    </message>
    <message>
        <source>--make-tests не принимает файлов работ</source>
        <translation>--make-tests takes no submission files</translation>
    </message>
    <message>
        <source>--json и --jobs не относятся к --make-tests</source>
        <translation>--json and --jobs are not for --make-tests</translation>
    </message>
    <message>
        <source>--constants и --clocks не сочетаются с --test: их задаёт набор</source>
        <translation>--constants and --clocks do not go with --test: the set gives them</translation>
    </message>
    <message>
        <source>после набора тестов нужен хотя бы один файл проекта</source>
        <translation>the test set must be followed by at least one project file</translation>
    </message>
    <message>
        <source>--constants, --clocks и --all не сочетаются с набором тестов: такты задаёт набор</source>
        <translation>--constants, --clocks and --all do not go with a test set: the set gives the clocks</translation>
    </message>
    <message>
        <source>после набора тестов нужен хотя бы один файл работы</source>
        <translation>the test set must be followed by at least one submission file</translation>
    </message>
    <message>
        <source>--grade, --make-tests и --test не сочетаются друг с другом</source>
        <translation>--grade, --make-tests and --test do not go together</translation>
    </message>
    <message>
        <source>--quiet, --vcd, --save, --bom, --all и --report не сочетаются с --make-tests и --test</source>
        <translation>--quiet, --vcd, --save, --bom, --all and --report do not go with --make-tests and --test</translation>
    </message>
    <message>
        <source>--json относится только к --test</source>
        <translation>--json is only for --test</translation>
    </message>
    <message>
        <source>--all не сочетается с --constants: по случаям называется первое различие</source>
        <translation>--all does not go with --constants: over cases the first difference is named</translation>
    </message>
    <message>
        <source>--jobs и --constants относятся к --grade, --make-tests и --test</source>
        <translation>--jobs and --constants are for --grade, --make-tests and --test</translation>
    </message>
    <message>
        <source>-o: %1: граф пишется в файл .svg, .dot или .json</source>
        <translation>-o: %1: the graph is written to an .svg, .dot or .json file</translation>
    </message>
    <message>
        <source>-o относится только к --make-tests и --graph, --until и --check - только к --make-tests</source>
        <translation>-o goes only with --make-tests and --graph, --until and --check only with --make-tests</translation>
    </message>
    <message>
        <source>--graph сочетается только с --library и -o</source>
        <translation>--graph goes only with --library and -o</translation>
    </message>
    <message>
        <source>--graph читает граф одного файла проекта</source>
        <translation>--graph reads the graph of one project file</translation>
    </message>
    <message>
        <source>Использование: rovelan-run [--library ФАЙЛ] [--clocks N] [--per-delay] [--quiet] [--vcd ФАЙЛ] [--save ФАЙЛ] ПРОЕКТ.kfq
  или:  rovelan-run --grade ЭТАЛОН.kfq --clocks N [--library ФАЙЛ] [--bom] [--all] [--report КАТАЛОГ] РАБОТА.kfq...
  или:  rovelan-run --grade НАБОР.rvt [--jobs N] [--report КАТАЛОГ] РАБОТА.kfq...
  или:  rovelan-run --make-tests ЭТАЛОН.kfq --clocks N [--constants &quot;A=0..15 B=all&quot;] [--until CT2=0] [--check steps|end] -o НАБОР.rvt
  или:  rovelan-run --test НАБОР.rvt [--json] [--jobs N] ПРОЕКТ.kfq...
  или:  rovelan-run --graph [--library ФАЙЛ] [-o ФАЙЛ.svg|.dot|.json] ПРОЕКТ.kfq

Загружает библиотеку элементов и проект, выполняет сброс автомата и N тактов (по умолчанию 0)
и печатает после сброса и после каждого такта одну строку JSON: регистры, значения всех
связей, состояния элементов и признак установившейся схемы. Без --library библиотека
ищется так же, как её ищет программа: elements.lib в текущем каталоге, рядом с проектом
(при проверке - рядом с эталоном), библиотека пользователя; если это не файл текущего
каталога, он называется в стандартном потоке ошибок.

  --library ФАЙЛ  файл библиотеки элементов
  --clocks N      число тактов после сброса
  --per-delay     отсчёт диаграмм на каждой итерации (с точностью до задержки на элементе)
  --quiet         печатать только последнюю строку
  --vcd ФАЙЛ      записать отсчёты временных диаграмм в формате VCD
  --save ФАЙЛ     сохранить проект после прогона
  --grade ЭТАЛОН  сравнить каждую работу с эталоном после сброса и каждого из N тактов
                  (--clocks N, N &gt;= 1): регистры и то, какие из микроопераций y1..y24
                  срабатывают; вывод CSV со строкой заголовка
                  file,verdict,step,what,expected,actual,graph и строкой на работу: file - файл,
                  verdict - итог (match, diverged, refused, not-settled), step - шаг (reset
                  или номер такта), what - что различается, expected - у эталона, actual -
                  у работы, graph - чем различаются графы автоматов (при diverged);
                  значение регистра - байт после шага, выше разряда 3 в нём перенос
                  (24 у RGA - это 8 и перенос)
  --bom           с --grade: начать CSV с метки порядка байтов UTF-8 (для табличных программ)
  --all           с --grade: перечислить все различия на всех шагах, а не только первое
  --report КАТАЛОГ
                  с --grade: записать ещё и отчёт для просмотра в браузере (index.html и
                  страница каждой несовпавшей работы); каталог должен быть новым, пустым
                  или прежним отчётом, который тогда заменяется целиком
  --grade НАБОР.rvt
                  проверить каждую работу на всех случаях набора тестов; в CSV ещё столбцы
                  case (первый непройденный случай и его константы), passed и total (и score,
                  если у случаев есть веса); итог rule - нарушено правило набора
  --constants СОЧЕТАНИЯ
                  с --make-tests или с --grade ЭТАЛОН.kfq: константы случаев, например
                  &quot;A=0..15 B=1,3,5 CT2=all&quot; (каждое сочетание - отдельный случай)
  --make-tests ЭТАЛОН
                  выполнить эталон во всех сочетаниях констант и записать набор тестов в файл -o
  --until УСЛОВИЕ с --make-tests: случай кончается, когда выполнится условие (например CT2=0),
                  но не позже --clocks тактов
  --check steps|end
                  с --make-tests: проверять каждый шаг (по умолчанию) или только конец
  -o ФАЙЛ         с --make-tests: файл набора тестов; с --graph: файл графа SVG, DOT или JSON
                  (по расширению)
  --test НАБОР    проверить проекты на наборе тестов: по строке CSV на случай (файл, случай,
                  константы, итог passed/failed/not-settled, шаг, что, ожидалось, получено);
                  код возврата 0 - все пройдены, 1 - есть непройденные, 2 - отказ
  --json          с --test: строки JSON вместо CSV
  --jobs N        с --grade и --test: число потоков (по умолчанию по числу ядер); вывод тот же
  --graph         граф переходов управляющего автомата: состояния с кодами, переходы с
                  условиями, микрооперации; без -o JSON в стандартный вывод
  --help          эта справка

Код возврата прогона: 0 - успешно; 2 - файл отвергнут, неверный параметр или файл не
записан (сообщение в стандартный поток ошибок, в стандартный вывод и в файлы ничего не
попадает); 3 - схема не установилась за предельное число итераций.
Код возврата проверки (--grade): 0 - все работы проверены, итог каждой в CSV (в том числе
refused и not-settled); 2 - отвергнуты эталон или библиотека, неверный параметр или отчёт
не записан (CSV не печатается); 3 - схема эталона не установилась, CSV напечатан.
Код возврата графа (--graph) - как у прогона; 3 - какой-то такт не установился, граф записан.
</source>
        <translation>Usage: rovelan-run [--library FILE] [--clocks N] [--per-delay] [--quiet] [--vcd FILE] [--save FILE] PROJECT.kfq
  or:  rovelan-run --grade REFERENCE.kfq --clocks N [--library FILE] [--bom] [--all] [--report FOLDER] SUBMISSION.kfq...
  or:  rovelan-run --grade SET.rvt [--jobs N] [--report FOLDER] SUBMISSION.kfq...
  or:  rovelan-run --make-tests REFERENCE.kfq --clocks N [--constants &quot;A=0..15 B=all&quot;] [--until CT2=0] [--check steps|end] -o SET.rvt
  or:  rovelan-run --test SET.rvt [--json] [--jobs N] PROJECT.kfq...
  or:  rovelan-run --graph [--library FILE] [-o FILE.svg|.dot|.json] PROJECT.kfq

Loads the element library and the project, resets the automaton, runs N clocks (by default 0)
and prints after the reset and after each clock one JSON line: the registers, the values of
all links, the states of the elements and whether the circuit settled. Without --library the
library is looked for as the program looks for it: elements.lib in the current folder, beside
the project (when grading, beside the reference), the user&apos;s library; when it is not the
current folder&apos;s file, standard error names it.

  --library FILE  the element library file
  --clocks N      the number of clocks after the reset
  --per-delay     sample the diagrams at every iteration (down to the delay of one element)
  --quiet         print only the last line
  --vcd FILE      write the timing diagram samples in VCD format
  --save FILE     save the project after the run
  --grade REFERENCE
                  compare each submission with the reference after the reset and each of
                  the N clocks (--clocks N, N &gt;= 1): the registers and which of the
                  micro-operations y1..y24 fire; CSV output with the header row
                  file,verdict,step,what,expected,actual,graph and a row per submission: file - the
                  file, verdict - match, diverged, refused or not-settled, step - reset or the
                  clock number, what - what differs, expected - the reference&apos;s value, actual -
                  the submission&apos;s, graph - how the automata&apos;s graphs differ (for diverged);
                  a register&apos;s value is its byte after the step, and above bit 3 it holds
                  the carry (24 in RGA is 8 with a carry)
  --bom           with --grade: start the CSV with a UTF-8 byte order mark (for spreadsheets)
  --all           with --grade: list every difference at every step, not only the first
  --report FOLDER
                  with --grade: also write a report to view in a browser (index.html and
                  a page for each submission that did not match); the folder must be new, empty
                  or an earlier report, which is then replaced as a whole
  --grade SET.rvt
                  check each submission on every case of the test set; the CSV also has the
                  columns case (the first failed case and its constants), passed and total (and
                  score when the cases have weights); verdict rule - a rule of the set is broken
  --constants COMBINATIONS
                  with --make-tests or with --grade REFERENCE.kfq: the constants of the cases,
                  e.g. &quot;A=0..15 B=1,3,5 CT2=all&quot; (each combination is a case of its own)
  --make-tests REFERENCE
                  run the reference under every combination of constants and write the test
                  set to the file of -o
  --until CONDITION
                  with --make-tests: a case ends when the condition holds (e.g. CT2=0), but
                  after --clocks clocks at the latest
  --check steps|end
                  with --make-tests: check every step (the default) or only the end
  -o FILE         with --make-tests: the test set file; with --graph: the graph&apos;s SVG, DOT or JSON
                  file (by its extension)
  --test SET      check projects on a test set: a CSV row per case (file, case, constants,
                  verdict passed/failed/not-settled, step, what, expected, got);
                  exit status 0 - all passed, 1 - some failed, 2 - refused
  --json          with --test: JSON lines instead of CSV
  --jobs N        with --grade and --test: the number of threads (by default one per core);
                  the output is the same
  --graph         the control automaton&apos;s state graph: states with their codes, transitions
                  with their conditions, micro-operations; JSON on standard output without -o
  --help          this help

Exit status of a run: 0 - success; 2 - a file was refused, a wrong option or a file not
written (the message goes to standard error; nothing goes to standard output or to the
files); 3 - the circuit did not settle within the iteration limit.
Exit status of grading (--grade): 0 - every submission was graded, each verdict is in the CSV
(refused and not-settled too); 2 - the reference or the library was refused, a wrong option or
the report not written (no CSV is printed); 3 - the reference&apos;s circuit did not settle, the
CSV is printed.
Exit status of the graph (--graph): as of a run; 3 - some clock did not settle, the graph is
written.
</translation>
    </message>
</context>
</TS>
