#include "finance/boletos/banks/retorno001.h"
