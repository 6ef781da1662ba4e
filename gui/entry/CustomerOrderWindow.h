// The per-receiver entry form lent to the customer-order cycle.
#pragma once
#include "entry/CustomerOrderWindow.h"

class TInputCustomerOrderForm;

// Fills the form from the setup and runs it modally; the form is not owned
// and must outlive the window handed out.
TCustomerOrderWindow CustomerOrderWindowOf(TInputCustomerOrderForm &form);
