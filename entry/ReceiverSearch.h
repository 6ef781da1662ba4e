// The WHERE clause of a receiver book search by code, name, phone or address.
#pragma once
#include "store/SqlClause.h"

#include <string>

// Which column of the receiver book a search looks in.
enum class TReceiverField { Code, Name, Phone, Address };

// The WHERE part of a receiver search: the typed text is a bound value
// matched anywhere in the field ("%", "_" and the escape character taken
// literally); phone searches look at the mobile number too. An empty text
// gives an empty clause, which lists the whole book.
TSqlClause ReceiverSearchClause(TReceiverField field, const std::string &text);
