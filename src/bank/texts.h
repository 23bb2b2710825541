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

// The editor page's two buttons, the file dialogs and the one message that
// tells what was taken and what was not.
// "Импорт"
inline constexpr char ImportButtonCaption[] = "\xC8\xEC\xEF\xEE\xF0\xF2";
// "Экспорт"
inline constexpr char ExportButtonCaption[] = "\xDD\xEA\xF1\xEF\xEE\xF0\xF2";
// "СЅраєтарды импорттау"
inline constexpr char ImportDialogCaption[] =
    "\xD1\xBD\xF0\xE0\xBA\xF2\xE0\xF0\xE4\xFB \xE8\xEC\xEF\xEE\xF0\xF2\xF2\xE0\xF3";
// "СЅраєтарды экспорттау"
inline constexpr char ExportDialogCaption[] =
    "\xD1\xBD\xF0\xE0\xBA\xF2\xE0\xF0\xE4\xFB \xFD\xEA\xF1\xEF\xEE\xF0\xF2\xF2\xE0\xF3";
// "Барлыє файлдар (*)"
inline constexpr char FilterAll[] = "\xC1\xE0\xF0\xEB\xFB\xBA \xF4\xE0\xE9\xEB\xE4\xE0\xF0 (*)";
// "Алын№ан сЅраєтар: " (followed by their number)
inline constexpr char ImportTaken[] = "\xC0\xEB\xFB\xED\xB9\xE0\xED \xF1\xBD\xF0\xE0\xBA\xF2\xE0\xF0: ";
// "Алынба№ан сЅраєтар: " (followed by their number, then one line each)
inline constexpr char ImportNotTaken[] = "\xC0\xEB\xFB\xED\xE1\xE0\xB9\xE0\xED \xF1\xBD\xF0\xE0\xBA\xF2\xE0\xF0: ";
// "Ескертулер:"
inline constexpr char ImportWarnings[] = "\xC5\xF1\xEA\xE5\xF0\xF2\xF3\xEB\xE5\xF0:";
// "жол " (a line of the file: followed by its number and ": ")
inline constexpr char ImportLine[] = "\xE6\xEE\xEB ";
// "файл UTF-8 емес: байттары сол кѕйiнде алынды"
inline constexpr char ImportNotUtf8[] = "\xF4\xE0\xE9\xEB UTF-8 \xE5\xEC\xE5\xF1: \xE1\xE0\xE9\xF2\xF2\xE0\xF0\xFB "
                                        "\xF1\xEE\xEB \xEA\xBE\xE9i\xED\xE4\xE5 \xE0\xEB\xFB\xED\xE4\xFB";
// "тјрттен кјп єате жауап: ал№ашєы тјртеуi алынды"
inline constexpr char ImportMoreThanFour[] =
    "\xF2\xBC\xF0\xF2\xF2\xE5\xED \xEA\xBC\xEF \xBA\xE0\xF2\xE5 \xE6\xE0\xF3\xE0\xEF: \xE0\xEB\xB9\xE0\xF8\xBA\xFB "
    "\xF2\xBC\xF0\xF2\xE5\xF3i \xE0\xEB\xFB\xED\xE4\xFB";
// "СЅраєтар сыймайды: банкке та№ы " (followed by how many fit, then ImportNoRoomEnd)
inline constexpr char ImportNoRoom[] =
    "\xD1\xBD\xF0\xE0\xBA\xF2\xE0\xF0 \xF1\xFB\xE9\xEC\xE0\xE9\xE4\xFB: \xE1\xE0\xED\xEA\xEA\xE5 \xF2\xE0\xB9\xFB ";
// " сЅрає єана сыяды. Еште»е єосылмады."
inline constexpr char ImportNoRoomEnd[] = " \xF1\xBD\xF0\xE0\xBA \xBA\xE0\xED\xE0 \xF1\xFB\xFF\xE4\xFB. "
                                          "\xC5\xF8\xF2\xE5\xBB\xE5 \xBA\xEE\xF1\xFB\xEB\xEC\xE0\xE4\xFB.";
// "Файлды» пiшiмi танылмады: файл сѕзгiсiнен оны» пiшiмiн та»да»ыз."
inline constexpr char ImportUnknownFormat[] =
    "\xD4\xE0\xE9\xEB\xE4\xFB\xBB \xEFi\xF8i\xECi \xF2\xE0\xED\xFB\xEB\xEC\xE0\xE4\xFB: \xF4\xE0\xE9\xEB "
    "\xF1\xBE\xE7\xE3i\xF1i\xED\xE5\xED \xEE\xED\xFB\xBB \xEFi\xF8i\xECi\xED \xF2\xE0\xBB\xE4\xE0\xBB\xFB\xE7.";
// "єысєа жауапты сЅрає"
inline constexpr char ReasonShortAnswer[] = "\xBA\xFB\xF1\xBA\xE0 \xE6\xE0\xF3\xE0\xEF\xF2\xFB \xF1\xBD\xF0\xE0\xBA";
// "сандыє жауапты сЅрає"
inline constexpr char ReasonNumerical[] = "\xF1\xE0\xED\xE4\xFB\xBA \xE6\xE0\xF3\xE0\xEF\xF2\xFB \xF1\xBD\xF0\xE0\xBA";
// "сёйкестендiру сЅра№ы"
inline constexpr char ReasonMatching[] = "\xF1\xB8\xE9\xEA\xE5\xF1\xF2\xE5\xED\xE4i\xF0\xF3 \xF1\xBD\xF0\xE0\xB9\xFB";
// "эссе"
inline constexpr char ReasonEssay[] = "\xFD\xF1\xF1\xE5";
// "бiрнеше дЅрыс жауап"
inline constexpr char ReasonSeveralRight[] = "\xE1i\xF0\xED\xE5\xF8\xE5 \xE4\xBD\xF0\xFB\xF1 \xE6\xE0\xF3\xE0\xEF";
// "жартылай Ѕпай"
inline constexpr char ReasonPartialCredit[] = "\xE6\xE0\xF0\xF2\xFB\xEB\xE0\xE9 \xBD\xEF\xE0\xE9";
// "саєталмайтын та»ба " (followed by its code, U+2116 and the like)
inline constexpr char ReasonCannotHold[] = "\xF1\xE0\xBA\xF2\xE0\xEB\xEC\xE0\xE9\xF2\xFB\xED \xF2\xE0\xBB\xE1\xE0 ";
// "єате жазыл№ан сЅрає"
inline constexpr char ReasonMalformed[] = "\xBA\xE0\xF2\xE5 \xE6\xE0\xE7\xFB\xEB\xB9\xE0\xED \xF1\xBD\xF0\xE0\xBA";
// "алынбайтын сЅрає тѕрi " (followed by the type's name)
inline constexpr char ReasonOtherType[] =
    "\xE0\xEB\xFB\xED\xE1\xE0\xE9\xF2\xFB\xED \xF1\xBD\xF0\xE0\xBA \xF2\xBE\xF0i ";
// "500 сЅраєтан артыє"
inline constexpr char ReasonOverLimit[] = "500 \xF1\xBD\xF0\xE0\xBA\xF2\xE0\xED \xE0\xF0\xF2\xFB\xBA";
// "файл осы жерде ѕзiлген"
inline constexpr char ReasonBrokenFile[] =
    "\xF4\xE0\xE9\xEB \xEE\xF1\xFB \xE6\xE5\xF0\xE4\xE5 \xBE\xE7i\xEB\xE3\xE5\xED";
// "Файл№а жазыл№ан сЅраєтар: " (followed by their number)
inline constexpr char ExportWritten[] =
    "\xD4\xE0\xE9\xEB\xB9\xE0 \xE6\xE0\xE7\xFB\xEB\xB9\xE0\xED \xF1\xBD\xF0\xE0\xBA\xF2\xE0\xF0: ";
// "Жазылма№ан сЅраєтар: " (followed by their number, then one line each)
inline constexpr char ExportLeftOut[] = "\xC6\xE0\xE7\xFB\xEB\xEC\xE0\xB9\xE0\xED \xF1\xBD\xF0\xE0\xBA\xF2\xE0\xF0: ";
// "сЅрає " (a record: followed by its number and ": ")
inline constexpr char ExportQuestion[] = "\xF1\xBD\xF0\xE0\xBA ";
// "Экспорттайтын сЅрає жоє."
inline constexpr char ExportNothing[] =
    "\xDD\xEA\xF1\xEF\xEE\xF0\xF2\xF2\xE0\xE9\xF2\xFB\xED \xF1\xBD\xF0\xE0\xBA \xE6\xEE\xBA.";
// "бос мётiн"
inline constexpr char LeftOutEmptyText[] = "\xE1\xEE\xF1 \xEC\xB8\xF2i\xED";
// "сЅрає жауап нЅсєасы сияєты басталады"
inline constexpr char LeftOutLikeOption[] = "\xF1\xBD\xF0\xE0\xBA \xE6\xE0\xF3\xE0\xEF \xED\xBD\xF1\xBA\xE0\xF1\xFB "
                                            "\xF1\xE8\xFF\xBA\xF2\xFB \xE1\xE0\xF1\xF2\xE0\xEB\xE0\xE4\xFB";
// "басєару та»басы"
inline constexpr char LeftOutControl[] = "\xE1\xE0\xF1\xBA\xE0\xF0\xF3 \xF2\xE0\xBB\xE1\xE0\xF1\xFB";

// The file dialogs' filters, one per format, named as the platforms name them.
inline constexpr char FilterGift[] = "GIFT (*.gift *.txt)";
inline constexpr char FilterAiken[] = "Aiken (*.txt)";
inline constexpr char FilterXml[] = "Moodle XML (*.xml)";
inline constexpr char FilterCsv[] = "CSV (*.csv)";

// ---- The test clock, the review of answers and the results log ----------

// ---- Search in the lessons ----------------------------------------------

// ---- Starting on a textbook folder --------------------------------------

} // namespace oq::texts
