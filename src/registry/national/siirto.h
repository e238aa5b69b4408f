// What the transfer jobs share with other modules: the two-column error
// list that shows a server's refusals.
#pragma once

#include <QByteArray>
#include <QString>

// Shows a server's error list: a card whose fields, in order up to the
// first empty one, are lines of two comma-separated items (quoted where
// they hold a comma), listed under the heading Otsikko in the columns
// Sarake1 and Sarake2. Nothing is shown for an empty list.
void ShowKorttiVirheet(const QString& Otsikko, const QString& Sarake1, const QString& Sarake2,
                       const QByteArray& KorttiData);
