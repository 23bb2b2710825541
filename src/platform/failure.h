#pragma once

#include <QString>

#include <exception>
#include <string>

namespace oq {

// Every failure the program reports carries the text that the standard error
// report shows. The text is kept as Unicode because it may hold bank bytes
// (decoded one to one) and file names (in the system's encoding) side by side.
class Failure : public std::exception {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// What the user is shown for a failure: ours as its whole message (which
// may hold any bank byte, NUL among them), an allocation failure as the
// platform's "Out of memory", and any other exception by its own text.
QString FailureText(const std::exception &failure);

// "Cannot open file "<path>". <the system's reason>": a picture or contents
// file that could not be opened, with the reason as the system words it.
Failure CannotOpenFile(const std::string &path, int err);

// A failure of the file routines, with the code the message belongs to.
class IoError final : public Failure {
public:
    enum Code : int {
        FileNotFound = 2,
        InvalidFilename = 3,
        TooManyOpenFiles = 4,
        AccessDenied = 5,
        ReadBeyondEnd = 100,
        DiskFull = 101,
        InvalidNumericInput = 106,
    };
    // A system error number that equals one of the codes above is reported
    // as this plus the number ("I/O error 1005" for EIO).
    static constexpr int SystemErrorBase = 1000;
    explicit IoError(int code) : Failure(messageFor(code)), m_code(code) {}
    int code() const noexcept { return m_code; }

    static QString messageFor(int code);
    // Maps an errno value of a failed call on `path` to our code. A missing
    // folder counts as an invalid name, a full disk and a file-size limit as
    // a full disk, and a folder opened as a file as access denied; any other
    // number is kept (see SystemErrorBase).
    static int codeFromErrno(int err, const std::string &path);
    [[noreturn]] static void throwFromErrno(int err, const std::string &path);

private:
    int m_code;
};

// A text that does not convert to a number.
class ConvertError final : public Failure {
public:
    using Failure::Failure;
};

// Thrown by a halt that does not end the process (the test version), so that
// the handler that asked for the halt goes no further and reports nothing.
class Halted final : public std::exception {
public:
    explicit Halted(int exitCode) : m_exitCode(exitCode) {}
    int exitCode() const noexcept { return m_exitCode; }
    const char *what() const noexcept override { return "halted"; }

private:
    int m_exitCode;
};

} // namespace oq
