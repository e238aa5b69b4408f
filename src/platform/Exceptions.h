// Exception classes of the run-time layer. Thrown by value, caught by
// reference; the message is a QString and ClassName() gives the class name
// that some windows show to users. Each keeps the call stack of the place
// that made it, for the error reports.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <memory>

struct TStackTrace;

class Exception : public std::exception {
 public:
  explicit Exception(const QString& message = QString());
  ~Exception() override;

  const QString& Message() const { return FMessage; }
  void SetMessage(const QString& message);

  // Name of the most derived class, as "EConvertError".
  QString ClassName() const;

  const char* what() const noexcept override { return FWhat.constData(); }

  // Where the exception was made (shared by its copies).
  const std::shared_ptr<const TStackTrace>& StackTrace() const { return FStackTrace; }

 private:
  QString FMessage;
  QByteArray FWhat;
  std::shared_ptr<const TStackTrace> FStackTrace;
};

// Declares an exception class derived from Base with Base's constructors.
#define SELKAR_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {                 \
   public:                                   \
    using Base::Base;                        \
  };

SELKAR_DECLARE_EXCEPTION(ERangeError, Exception)
SELKAR_DECLARE_EXCEPTION(EConvertError, Exception)
SELKAR_DECLARE_EXCEPTION(EAbort, Exception)
SELKAR_DECLARE_EXCEPTION(EOSError, Exception)
SELKAR_DECLARE_EXCEPTION(EInOutError, Exception)
SELKAR_DECLARE_EXCEPTION(EListError, Exception)
SELKAR_DECLARE_EXCEPTION(EStringListError, EListError)
SELKAR_DECLARE_EXCEPTION(EArgumentException, Exception)
SELKAR_DECLARE_EXCEPTION(EInvalidOperation, Exception)
SELKAR_DECLARE_EXCEPTION(EInvalidPointer, Exception)
SELKAR_DECLARE_EXCEPTION(EInvalidCast, Exception)
SELKAR_DECLARE_EXCEPTION(EZeroDivide, Exception)
SELKAR_DECLARE_EXCEPTION(EOverflow, Exception)
// Invalid floating-point operation (Trunc or Round of a value out of range).
SELKAR_DECLARE_EXCEPTION(EInvalidOp, Exception)
// A failed internal consistency check.
SELKAR_DECLARE_EXCEPTION(EAssertionFailed, Exception)
SELKAR_DECLARE_EXCEPTION(EThread, Exception)
SELKAR_DECLARE_EXCEPTION(EStreamError, Exception)
SELKAR_DECLARE_EXCEPTION(EFOpenError, EStreamError)
SELKAR_DECLARE_EXCEPTION(EFCreateError, EStreamError)
SELKAR_DECLARE_EXCEPTION(EReadError, EStreamError)
SELKAR_DECLARE_EXCEPTION(EWriteError, EStreamError)

// Raises the silent exception that ends an operation without a message.
[[noreturn]] void Abort();
