// Root of class trees that are held in lists of objects.
#pragma once

#include <QString>
#include <functional>
#include <typeinfo>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject();

  // Name of the most derived class, as "TStringList".
  QString ClassName() const;
};

// Unqualified C++ class name of a type, as ClassName() shows it.
QString ClassNameOf(const std::type_info& type);

// The common event: something happened to Sender.
using TNotifyEvent = std::function<void(TObject* sender)>;
