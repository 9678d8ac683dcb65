#pragma once
// What the boleto batch window and the cancellation of boletos share: the collecting account
// chosen in the account lookup and shown in the header, and the sort orders of their lists
// chosen by a click on a column title.

#include "platform/db/value.h"

#include <QString>

#include <map>
#include <string>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace zx {
class ModeloOrdemAzul;
namespace db {
class ClientDataSet;
}
}  // namespace zx

namespace zx::bancario {

// One row of CAD_CONTA of the company in use.
class ContaCobranca {
public:
    bool le(int conta);
    int codigo() const { return inteiro("CADASTRO"); }
    QString texto(const char* coluna) const;
    int inteiro(const char* coluna) const;
    double real(const char* coluna) const;

private:
    std::map<std::string, db::Value> valores_;
};

// The account lookup limited to accounts that issue boletos; true when one was chosen and read.
bool seleciona_conta_cobranca(QWidget* janela, ContaCobranca& conta);

// The header: description, contact, phone, fax, agency and account number, read-only.
struct PainelContaCobranca {
    QLineEdit *descricao = nullptr, *contato = nullptr, *fone = nullptr, *fax = nullptr, *agencia = nullptr,
              *numero_conta = nullptr;
    void monta(QWidget* pai, QGridLayout* grade);
    void mostra(const ContaCobranca& conta);
};

// The settlement window of the title under the cursor of `titulos`, when the user may see the
// receivables; false when it was not opened.
bool abre_baixa_titulo_boleto(db::ClientDataSet& titulos, QWidget* janela);

// The sort indexes of the boleto lists on `titulos` (opened).
void define_ordens_boletos(db::ClientDataSet& titulos);
// The index a click on the column of `campo` chooses; `atual` decides the direction of the
// boleto number, which alternates unless `sempre_crescente`.
std::string ordem_coluna_boleto(const std::string& campo, const std::string& atual, bool sempre_crescente);
// Sorts by `indice` and paints its column's title blue.
void aplica_ordem_boletos(db::ClientDataSet& titulos, ModeloOrdemAzul& modelo, const std::string& indice);

}  // namespace zx::bancario
