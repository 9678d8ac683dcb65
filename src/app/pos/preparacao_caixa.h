#pragma once
// A workstation made a till of the data folder its settings file names, and the till's copy of
// the server's registrations refreshed: the till sells from its own database while the server
// is away, so it keeps the company's rows, its settings, people, products, payment conditions
// and forms, accounts and the rest of the registrations the till database holds, as they stood
// when the till was last prepared (the date and time its own row keeps).

#include <QString>

namespace zx {

struct OpcoesCaixa {
    // The till's number, 1 to 999 ("Numero Caixa" of the settings file).
    int numero = 0;
    // The card manager's exchange folder: requests written in req/, replies read from resp/.
    // Empty: the till's TEF switches are left as they are.
    QString pasta_tef;
    // The till's cash account (a registered account of the company), where what it takes is
    // settled. 0: the till keeps the one it has.
    int conta = 0;
};

struct ResultadoCaixa {
    QString numero;         // "001"
    int tabelas = 0;        // registration tables copied from the server
    long long linhas = 0;   // their rows
    QString banco;          // the till database
    QString requisicao_tef, resposta_tef;  // when a TEF folder was given
};

// Writes Impressora_Fiscal=Sim and the till's number into the settings file, then, in one
// transaction of the till database, replaces its registration rows by the server's and writes
// the till's own row (kept when it exists) with the time of the copy and the TEF folders given.
// Only for a data folder on this machine. Throws std::runtime_error or db::Error with the
// reason; the till database is left as it was.
ResultadoCaixa prepara_frente_caixa(const OpcoesCaixa& opcoes);

}  // namespace zx
