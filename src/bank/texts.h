#pragma once

// The program's own texts of the test, as the Windows-1251 bytes it shows.
// Bytes B0 to BF stand for Kazakh letters that the program's fonts draw
// there; the comment above each gives the text as those bytes decode.

namespace oq::texts {

// Тестовый файл не найден "\test\data.dat"
inline constexpr char MissingBank[] =
    "\xD2\xE5\xF1\xF2\xEE\xE2\xFB\xE9 \xF4\xE0\xE9\xEB \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED \"\\test\\data.dat\"";

// Тест нётижесi
inline constexpr char ResultHeading[] = "\xD2\xE5\xF1\xF2 \xED\xB8\xF2\xE8\xE6\xE5\xF1i";

// The four lines of the result text, each followed by its number.
// "СЅрає саны: "
inline constexpr char ResultQuestions[] = "\xD1\xBD\xF0\xE0\xBA \xF1\xE0\xED\xFB: ";
// "ДЅрыс жауап саны: "
inline constexpr char ResultCorrect[] = "\xC4\xBD\xF0\xFB\xF1 \xE6\xE0\xF3\xE0\xEF \xF1\xE0\xED\xFB: ";
// "Процент: "
inline constexpr char ResultPercent[] = "\xCF\xF0\xEE\xF6\xE5\xED\xF2: ";
// "Ба№а: "
inline constexpr char ResultGrade[] = "\xC1\xE0\xB9\xE0: ";

// The pieces of the status line. The 22 blanks leave room for the OK
// button that lies over the left end of the line.
// "                      Жина№ан балы»ыз: "
inline constexpr char StatusScore[] =
    "                      \xC6\xE8\xED\xE0\xB9\xE0\xED \xE1\xE0\xEB\xFB\xBB\xFB\xE7: ";
// "       Іал№аны: "
inline constexpr char StatusLeft[] = "       \xB2\xE0\xEB\xB9\xE0\xED\xFB: ";
// seven blanks between the count left and the minutes
inline constexpr char StatusGap[] = "       ";
// " минут єалды"
inline constexpr char StatusMinutes[] = " \xEC\xE8\xED\xF3\xF2 \xBA\xE0\xEB\xE4\xFB";

// ---- Bringing questions in and out --------------------------------------

// ---- The test clock, the review of answers and the results log ----------

// Уақыт бітті (under the result when the test's time ran out)
inline constexpr char TimeUp[] = "\xD3\xE0\xBA\xFB\xF2 \xE1i\xF2\xF2i";

// The review of the answers counted wrong, from the result page.
// Қателер (the button beside the result's OK)
inline constexpr char ReviewButton[] = "\xB2\xE0\xF2\xE5\xEB\xE5\xF0";
// Сіздің жауабыңыз:
inline constexpr char ReviewGiven[] = "\xD1i\xE7\xE4i\xBB \xE6\xE0\xF3\xE0\xE1\xFB\xBB\xFB\xE7:";
// Жауап берілмеді
inline constexpr char ReviewNotAnswered[] = "\xC6\xE0\xF3\xE0\xEF \xE1\xE5\xF0i\xEB\xEC\xE5\xE4i";
// Дұрыс жауап:
inline constexpr char ReviewRight[] = "\xC4\xBD\xF0\xFB\xF1 \xE6\xE0\xF3\xE0\xEF:";
// Нәтижелер журналына жазылмады (followed by the log's path and the
// platform's reason)
inline constexpr char ResultsLogNotWritten[] =
    "\xCD\xB8\xF2\xE8\xE6\xE5\xEB\xE5\xF0 \xE6\xF3\xF0\xED\xE0\xEB\xFB\xED\xE0 \xE6\xE0\xE7\xFB\xEB\xEC\xE0\xE4\xFB";

// Артқа (back to the result; on the results page, back to the editor)
inline constexpr char Back[] = "\xC0\xF0\xF2\xBA\xE0";

// The teacher's results page, behind the password.
// Нәтижелер (the editor page's button to it)
inline constexpr char ResultsButton[] = "\xCD\xB8\xF2\xE8\xE6\xE5\xEB\xE5\xF0";
// Нәтижелер журналы оқылмады (followed by the log's path and the reason)
inline constexpr char ResultsLogNotRead[] =
    "\xCD\xB8\xF2\xE8\xE6\xE5\xEB\xE5\xF0 \xE6\xF3\xF0\xED\xE0\xEB\xFB \xEE\xBA\xFB\xEB\xEC\xE0\xE4\xFB";
// The table's column heads: Уақыты, Компьютер, Пайдаланушы, Банк, Сұрақ,
// Жауап, Дұрыс, Пайыз, Баға, Секунд, Аяқталуы
inline constexpr const char *ResultsColumns[] = {
    "\xD3\xE0\xBA\xFB\xF2\xFB",
    "\xCA\xEE\xEC\xEF\xFC\xFE\xF2\xE5\xF0",
    "\xCF\xE0\xE9\xE4\xE0\xEB\xE0\xED\xF3\xF8\xFB",
    "\xC1\xE0\xED\xEA",
    "\xD1\xBD\xF0\xE0\xBA",
    "\xC6\xE0\xF3\xE0\xEF",
    "\xC4\xBD\xF0\xFB\xF1",
    "\xCF\xE0\xE9\xFB\xE7",
    "\xC1\xE0\xB9\xE0",
    "\xD1\xE5\xEA\xF3\xED\xE4",
    "\xC0\xFF\xBA\xF2\xE0\xEB\xF3\xFB",
};
// Барлығы (a test whose every question was answered; also the count shown)
inline constexpr char EndedAll[] = "\xC1\xE0\xF0\xEB\xFB\xB9\xFB";
// Барлық банктер (the bank filter's first choice)
inline constexpr char AllBanks[] = "\xC1\xE0\xF0\xEB\xFB\xBA \xE1\xE0\xED\xEA\xF2\xE5\xF0";
// Банк:
inline constexpr char BankCaption[] = "\xC1\xE0\xED\xEA:";
// Күні:
inline constexpr char DateCaption[] = "\xCA\xBE\xED\x69:";
// Орташа пайыз: (followed by the mean percentage)
inline constexpr char MeanPercent[] = "\xCE\xF0\xF2\xE0\xF8\xE0 \xEF\xE0\xE9\xFB\xE7:";
// Бағалар (the chart's title)
inline constexpr char Grades[] = "\xC1\xE0\xB9\xE0\xEB\xE0\xF0";
// Ашу... (more logs, from the lab's other computers)
inline constexpr char OpenLogs[] = "\xC0\xF8\xF3...";
// Бүлінген жолдар: (followed by their count)
inline constexpr char DamagedLines[] = "\xC1\xBE\xEB\x69\xED\xE3\xE5\xED \xE6\xEE\xEB\xE4\xE0\xF0:";

// ---- Search in the lessons ----------------------------------------------

// ---- Starting on a textbook folder --------------------------------------

} // namespace oq::texts
