// A language of its own for one test: the given texts answer their
// numbers, every other number falls back to its built-in Finnish. The
// program's language comes back when the scope ends.
#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <utility>

#include "Utils/Locale.h"

class TTestiKieli {
 public:
  explicit TTestiKieli(QHash<int32_t, QString> Tekstit, int32_t Kieli = 2) {
    SetGlobalLocale(std::make_unique<TKieli>(std::move(Tekstit), Kieli));
  }
  ~TTestiKieli() { SetGlobalLocale(nullptr); }
  TTestiKieli(const TTestiKieli&) = delete;
  TTestiKieli& operator=(const TTestiKieli&) = delete;

 private:
  struct TKieli : TBaseLocale {
    TKieli(QHash<int32_t, QString> T, int32_t Kieli) : TBaseLocale(Kieli), Tekstit(std::move(T)) {}
    QString GetText(int32_t Id, int32_t, int32_t) override { return Tekstit.value(Id); }
    QHash<int32_t, QString> Tekstit;
  };
};
