/*
 * Builds the cheque lookup on top of ConsultaCheques, which gets the declaration, the columns, the
 * FROM clause and a search mode. Two globals steer it: filtro_relatorio picks one condition from a
 * fixed table, and cliente_selecionado supplies the value when that condition is the customer's.
 * The caller has to set both before the statement is built, and the condition and its parameter
 * must follow the same word.
 */
#include "finance/receivables/ucons_cheque_recebido.h"

#include "finance/receivables/consulta_cheques.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QDate>
#include <QShowEvent>

#include <optional>

namespace zx::receber {
namespace {

// The values are positions in c.modos of declaracao_cheques, so both orders have to change
// together.
enum Modo { Cliente = 0, Titular = 1, Vencimento = 2 };

const QString kTelaConsulta = QStringLiteral("frmcons_cheque_recebido");
const QString kTituloConsulta = QStringLiteral("Consulta dos Cheques dos Clientes");

// NUMERO_CHEQUE is selected twice: as CADASTRO it fills the "Nº Cheque" column, apart from
// CH.NUMERO, which settles ties in the sort orders.
const char* const kColunas =
    "CH.EMPRESA, CH.NUMERO_CHEQUE AS CADASTRO, CH.NUMERO, CH.CLIENTE, CH.NOME_CLIENTE, CH.TITULAR, CH.BANCO, "
    "CAST(B.NOME AS VARCHAR(50)) AS NOME_BANCO, CH.AGENCIA, CH.NUMERO_CONTA, CH.NUMERO_CHEQUE, CH.VENCIMENTO, "
    "CH.VALOR, CH.STATUS";
const char* const kOrigem = " FROM MOV_CHEQUE_RECEBIDO CH LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO";

// The caller's filter word and its condition; the statuses are the system's own words.
std::string condicao_filtro() {
    // The whole word is compared, so PENDENTE does not catch PENDENTE E CHEQUE S/ FUNDO and the
    // order of entries is free. The caller's words have no accents, the stored statuses do:
    // DEPOSITO LIBERADO selects 'Depósito Liberado'.
    static const std::pair<const char*, const char*> kFiltros[] = {
        {"CLIENTE", "CH.CLIENTE = :CLIENTE"},
        {"PENDENTE E CHEQUE S/ FUNDO", "((CH.STATUS = 'Pendente') OR (CH.STATUS = 'Cheque s/ Fundo'))"},
        {"PENDENTE", "CH.STATUS = 'Pendente'"},
        {"DEPOSITO PENDENTE", "CH.STATUS = 'Depósito Pendente'"},
        {"DEPOSITO LIBERADO", "CH.STATUS = 'Depósito Liberado'"},
        {"REPASSADO", "CH.STATUS = 'Repassado'"},
        {"DEVOLVIDO", "CH.STATUS = 'Devolvido'"}};
    const QString palavra = filtro_relatorio.trimmed();
    for (const auto& [p, c] : kFiltros) {
        if (palavra == QString::fromUtf8(p)) {
            return c;
        }
    }
    // An empty or unknown word gives an empty condition, which filters nothing.
    return {};
}

forms::DeclaracaoConsulta declaracao_cheques() {
    forms::DeclaracaoConsulta c = declaracao_consulta_cheques(kTelaConsulta, kTituloConsulta, "MOV_CHEQUE_RECEBIDO");
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Nome do Cliente");
    c.colunas = {{"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), 200},
                 {"TITULAR", QStringLiteral("Nome do Títular do Cheque"), 200},
                 {"NOME_BANCO", QStringLiteral("Nome do Banco"), 130},
                 {"CADASTRO", QStringLiteral("Nº Cheque"), 70},
                 {"VENCIMENTO", QStringLiteral("Vencto"), 70},
                 {"VALOR", QStringLiteral("Valor"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 110}};
    auto vencimento = forms::modo_pesquisa("cbdata_vencimento", "Pesquisar pela Data Vencimento ( F4 )", Qt::Key_F4, "CH.VENCIMENTO",
                           "VENCIMENTO", "CH.NOME_CLIENTE, CH.NUMERO", "NOME_CLIENTE;NUMERO", 10);
    vencimento.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2, "CH.NOME_CLIENTE", "NOME_CLIENTE",
                    "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
               forms::modo_pesquisa("cbtitular", "Pesquisar pelo Títular ( F3 )", Qt::Key_F3, "CH.TITULAR", "TITULAR",
                    "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
               vencimento};
    return c;
}

class Tfrmcons_cheque_recebido : public ConsultaCheques {
public:
    explicit Tfrmcons_cheque_recebido(QWidget* pai)
        : ConsultaCheques(declaracao_cheques(), kColunas, kOrigem, Vencimento, pai) {}

protected:
    // The receber:: prefix is needed: without it the name would find this method, which would call
    // itself without end.
    std::string condicao_filtro() const override { return receber::condicao_filtro(); }

    // The customer's code is a parameter, never text of the statement.
    void parametros_filtro(db::Provider& p) const override {
        // Bound only with the word that puts :CLIENTE in the condition; no other condition in
        // kFiltros has a parameter. The provider and the statement make the same test, so a change
        // to one belongs in both.
        if (filtro_relatorio.trimmed() == QLatin1String("CLIENTE")) {
            p.param("CLIENTE") = cliente_selecionado;
        }
    }
    void parametros_filtro(db::Statement& st) const override {
        if (filtro_relatorio.trimmed() == QLatin1String("CLIENTE")) {
            st.param("CLIENTE") = cliente_selecionado;
        }
    }
};

}  // namespace

void registra_consulta_cheque_recebido() {
    registerScreen(kTelaConsulta, kTituloConsulta, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_cheque_recebido>(pai);
    });
}

}  // namespace zx::receber
