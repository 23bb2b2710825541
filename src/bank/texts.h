#pragma once

// The program's own texts, all of them, as the Windows-1251 bytes it shows,
// so that a translator or a reviewer finds them in one place. Bytes B0 to
// BF stand for Kazakh letters that the program's fonts draw there; the
// comment above each gives the text as those bytes decode. (The English
// messages of failures, "File not found" and the like, are the run-time
// layer's own words and stay with it in src/platform.)

namespace oq::texts {

// ---- The test page and its result ---------------------------------------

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

// ---- The title, the splash and about window, the close rule ------------

// "Зулпыта. Электронды окулык", the title of the program and of its messages
inline constexpr char ApplicationTitle[] =
    "\xC7\xF3\xEB\xEF\xFB\xF2\xE0. \xDD\xEB\xE5\xEA\xF2\xF0\xEE\xED\xE4\xFB \xEE\xEA\xF3\xEB\xFB\xEA";

// "Зулпыта"
inline constexpr char SplashName[] = "\xC7\xF3\xEB\xEF\xFB\xF2\xE0";

// "Электронды окулык"
inline constexpr char SplashSubtitle[] = "\xDD\xEB\xE5\xEA\xF2\xF0\xEE\xED\xE4\xFB \xEE\xEA\xF3\xEB\xFB\xEA";

// "Кырмыт - 2008 жыл"
inline constexpr char SplashPlaceAndYear[] = "\xCA\xFB\xF0\xEC\xFB\xF2 - 2008 \xE6\xFB\xEB";

// "Орындаган: " and "Жетекшi: " followed by the credited names, which are
// ours to choose: "Айгерiм Сапарова" and "НЅрлан Омаров" (Нұрлан).
// "Орындаган: Айгерiм Сапарова"
inline constexpr char SplashAuthor[] =
    "\xCE\xF0\xFB\xED\xE4\xE0\xE3\xE0\xED: \xC0\xE9\xE3\xE5\xF0i\xEC \xD1\xE0\xEF\xE0\xF0\xEE\xE2\xE0";

// "Жетекшi: НЅрлан Омаров"
inline constexpr char SplashSupervisor[] =
    "\xC6\xE5\xF2\xE5\xEA\xF8i: \xCD\xBD\xF0\xEB\xE0\xED \xCE\xEC\xE0\xF0\xEE\xE2";

// "Негiзгi терезеге отiнiз!", when the window is closed on any page but the menu
inline constexpr char CloseRefused[] = "\xCD\xE5\xE3i\xE7\xE3i \xF2\xE5\xF0\xE5\xE7\xE5\xE3\xE5 \xEE\xF2i\xEDi\xE7!";

// ---- The editor's password page and the editor --------------------------

// "Шы№у", the password page's cancel button and the editor's exit
inline constexpr char ExitCaption[] = "\xD8\xFB\xB9\xF3";

// "Пароль"
inline constexpr char PasswordCaption[] = "\xCF\xE0\xF0\xEE\xEB\xFC";

// "кате пароль!"
inline constexpr char WrongPassword[] = "\xEA\xE0\xF2\xE5 \xEF\xE0\xF0\xEE\xEB\xFC!";

// "Берiлетiн сЅрає саны                  Берiлетiн уаєыт", the captions of the
// two spin edits (questions per test, minutes) with 18 blanks between them
inline constexpr char EditorSettingsCaption[] = "\xC1\xE5\xF0i\xEB\xE5\xF2i\xED \xF1\xBD\xF0\xE0\xBA \xF1\xE0\xED\xFB  "
                                                "                \xC1\xE5\xF0i\xEB\xE5\xF2i\xED \xF3\xE0\xBA\xFB\xF2";

// "СЅрає"
inline constexpr char QuestionCaption[] = "\xD1\xBD\xF0\xE0\xBA";

// "ДЅрыс жауап"
inline constexpr char CorrectAnswerCaption[] = "\xC4\xBD\xF0\xFB\xF1 \xE6\xE0\xF3\xE0\xEF";

// "Жауап 1"
inline constexpr char Answer1Caption[] = "\xC6\xE0\xF3\xE0\xEF 1";

// "Жауап 2"
inline constexpr char Answer2Caption[] = "\xC6\xE0\xF3\xE0\xEF 2";

// "Жауап 3"
inline constexpr char Answer3Caption[] = "\xC6\xE0\xF3\xE0\xEF 3";

// "Жауап 4"
inline constexpr char Answer4Caption[] = "\xC6\xE0\xF3\xE0\xEF 4";

// "Артєа"
inline constexpr char BackCaption[] = "\xC0\xF0\xF2\xBA\xE0";

// "Келесi"
inline constexpr char NextCaption[] = "\xCA\xE5\xEB\xE5\xF1i";

// "Іосу"
inline constexpr char AddCaption[] = "\xB2\xEE\xF1\xF3";

// "ґшiру"
inline constexpr char DeleteCaption[] = "\xB4\xF8i\xF0\xF3";

// "Сурак ", before the number of the record shown
inline constexpr char RecordCaptionPrefix[] = "\xD1\xF3\xF0\xE0\xEA ";

// "Тест файлында 500-ден кјп сЅрає бар, ал редактор е» кјбi 500 сЅраєты аша алады":
// "The question file holds more than 500 questions, and the editor opens at
// most 500 questions."
inline constexpr char TooManyQuestions[] =
    "\xD2\xE5\xF1\xF2 \xF4\xE0\xE9\xEB\xFB\xED\xE4\xE0 500-\xE4\xE5\xED \xEA\xBC\xEF \xF1\xBD\xF0\xE0\xBA "
    "\xE1\xE0\xF0, \xE0\xEB \xF0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xE5\xBB \xEA\xBC\xE1i 500 \xF1\xBD\xF0\xE0\xBA\xF2\xFB "
    "\xE0\xF8\xE0 \xE0\xEB\xE0\xE4\xFB";

// "БЅл та»ба сЅраєтар файлында саєталмайды: %1 (U+%2)": "This character cannot
// be stored in the question file: X (U+XXXX)"
inline constexpr char UnstorableCharacter[] =
    "\xC1\xBD\xEB \xF2\xE0\xBB\xE1\xE0 \xF1\xBD\xF0\xE0\xBA\xF2\xE0\xF0 \xF4\xE0\xE9\xEB\xFB\xED\xE4\xE0 "
    "\xF1\xE0\xBA\xF2\xE0\xEB\xEC\xE0\xE9\xE4\xFB: %1 (U+%2)";

// ---- Bringing questions in and out --------------------------------------

// ---- The test clock, the review of answers and the results log ----------

// ---- Search in the lessons ----------------------------------------------

// ---- Starting on a textbook folder --------------------------------------

} // namespace oq::texts
