// Reading the lines of a stored list-report definition: the tokenizer of
// the stored text.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace luetfileutils {

// Most tokens a stored line may hold.
inline constexpr int MaxTokens = 6;

// Splits Rivi into at most six tokens (the list always has six entries,
// the missing ones empty): a quote character starts a quoted run whose
// characters up to the next quote form one token; a separator outside a
// run ends a token; empty tokens are not put. A run without its closing
// quote ends before the line's last character. A line of more than six
// tokens gives nothing.
std::optional<QStringList> PilkoRivi(const QString& Rivi, const QString& Erottimet, const QString& Lainaukset);

// The stored text's own splitting: separators comma and blank, quote "'".
std::optional<QStringList> PilkoMaaritysRivi(const QString& Rivi);

}  // namespace luetfileutils
