/*
 * Reads one collecting account into memory, shows it in a window header, and supplies what the
 * boleto lists share: opening a title's settlement and sorting by column. The account is chosen in
 * a lookup window that talks to this code through application globals, which are filled before it
 * opens and read after it closes. Sorting runs from one table: define_ordens_boletos creates the
 * indexes on an opened dataset, ordem_coluna_boleto turns a clicked column into an index name, and
 * aplica_ordem_boletos activates that index and marks the column. The indexes must therefore exist
 * before an order is applied.
 */
#include "finance/banking/umov_gerar_lote_boleto_bancario_conta.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "sales/botao_janela.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace zx::bancario {

// Clears the old values before the query, so a failed read leaves an empty account, with codigo()
// at 0, and not the previous one. Both the company in use and the code must match.
bool ContaCobranca::le(int conta) {
    valores_.clear();
    db::Statement st(dm->Firebird, "SELECT * FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = conta;
    st.execute();
    if (!st.next()) {
        return false;
    }
    // Each column is kept under the name the query reports. The map compares names
    // case-sensitively, so the accessors need exactly that spelling.
    for (int i = 0; i < st.fieldCount(); ++i) {
        valores_[st.fieldName(i)] = st.field(i);
    }
    st.close();
    return true;
}

// A column that is absent and one that is null both give an empty string, so a misspelled name
// raises no error. inteiro and real follow the same rule with 0.
QString ContaCobranca::texto(const char* coluna) const {
    const auto it = valores_.find(coluna);
    return it == valores_.end() || it->second.isNull() ? QString() : it->second.asString().trimmed();
}

int ContaCobranca::inteiro(const char* coluna) const {
    const auto it = valores_.find(coluna);
    return it == valores_.end() || it->second.isNull() ? 0 : it->second.asInteger();
}

double ContaCobranca::real(const char* coluna) const {
    const auto it = valores_.find(coluna);
    return it == valores_.end() || it->second.isNull() ? 0 : it->second.asDouble();
}

namespace {

// The lookup lists only the company's accounts that issue boletos (the inactive ones on request).
bool existe_conta_cobranca() {
    // Inactive accounts are counted too, so a company that has only those still reaches the
    // lookup. The flag is compared as the text '2'.
    db::Statement st(dm->Firebird, R"sql(SELECT COUNT(*) FROM CAD_CONTA
 WHERE EMPRESA = :EMPRESA AND GERA_BOLETO_BANCARIO = '2')sql");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    return st.next() && st.field(0).asInteger() > 0;
}

}  // namespace

bool seleciona_conta_cobranca(QWidget* janela, ContaCobranca& conta) {
    if (!existe_conta_cobranca()) {
        // An empty lookup would tell a new company nothing of where boletos are set up.
        mostra_mensagem(QStringLiteral(
            "Não Existe Conta Bancária Configurada para Gerar Boleto Bancário.\r\r"
            "Em \"5.1.2 - Contas\", marque \"Gera Boleto Bancário\" na Conta Bancária e preencha as \"Informações do "
            "Boleto Bancário\". A opção aparece quando em \"1.13.6 - Configurações do Sistema\" estão marcados \"01 - "
            "Imprime Boleto Bancário\" e a \"Opção da Impressão do Boleto Bancário\" WINDOWS. Verifique..."));
        return false;
    }
    // The lookup may change the global title, so it is kept here and put back afterwards.
    const QString titulo = titulo_tela_atual;
    filtro_relatorio = QStringLiteral("GERA BOLETO BANCARIO");
    texto_retorno.clear();
    // Zeroed before opening, so that closing the lookup without a choice cannot be mistaken for an
    // earlier result.
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_conta"), janela);
    // Cleared at once, otherwise the next window that reads this global would inherit the boleto
    // restriction.
    filtro_relatorio.clear();
    titulo_tela_atual = titulo;
    // When nothing was chosen, le is not called and the caller's account keeps its former values.
    // When a choice was made but cannot be read, the account ends up empty.
    return codigo_retorno != 0 && conta.le(codigo_retorno);
}

// Lays out label and field pairs, three to a row: the label goes in the given column and the field
// in the next, so "Contato" at column 2 has its field at column 3. It must run before mostra,
// because the field pointers are null until then.
void PainelContaCobranca::monta(QWidget* pai, QGridLayout* grade) {
    const auto par = [&](const QString& legenda, const char* nome, int linha, int coluna) {
        grade->addWidget(new QLabel(legenda, pai), linha, coluna);
        QLineEdit* e = campo_janela(pai, nome, true);
        grade->addWidget(e, linha, coluna + 1);
        return e;
    };
    descricao = par(QStringLiteral("Descrição da Conta Bancária"), "edtdescricao_conta", 0, 0);
    contato = par(QStringLiteral("Contato"), "edtcontato", 0, 2);
    fone = par(QStringLiteral("Fone"), "edtfone", 0, 4);
    fax = par(QStringLiteral("Fax"), "edtfax", 1, 0);
    agencia = par(QStringLiteral("Agência"), "edtagencia", 1, 2);
    numero_conta = par(QStringLiteral("Nº Conta"), "edtnumero_conta", 1, 4);
}

void PainelContaCobranca::mostra(const ContaCobranca& conta) {
    descricao->setText(conta.texto("DESCRICAO"));
    contato->setText(conta.texto("NOME_CONTATO"));
    fone->setText(conta.texto("FONE"));
    fax->setText(conta.texto("FAX"));
    agencia->setText(conta.texto("AGENCIA"));
    numero_conta->setText(conta.texto("NUMERO_CONTA"));
}

bool abre_baixa_titulo_boleto(db::ClientDataSet& titulos, QWidget* janela) {
    // The order of the tests matters: the fields are read only from an open dataset with rows, and
    // the privilege is checked only when there is a numbered title to settle.
    if (!titulos.active() || titulos.isEmpty() || titulos.fieldByName("NUMERO").asInteger() <= 0 ||
        !verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_receber"), QStringLiteral("Contas a Receber"))) {
        return false;
    }
    // These globals carry the title's whole key to the settlement window, so all six are set
    // before it opens.
    documento_referencia = titulos.fieldByName("CAIXA").asString();
    tipo_documento = titulos.fieldByName("DOCUMENTO").asString();
    cliente_selecionado = titulos.fieldByName("CLIENTE").asInteger();
    numero_documento = titulos.fieldByName("NUMERO").asInteger();
    serie_documento = titulos.fieldByName("SERIE").asString();
    parcela_titulo = titulos.fieldByName("PARCELA").asInteger();
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_baixa_titulo"), QStringLiteral("Baixa do Título"), janela);
    return true;
}

namespace {

// One sort order: nome is the index, campos its columns separated by semicolons, and descendentes
// those of them that sort downwards, empty when all ascend.
struct OrdemBoleto {
    const char* campo;  // the column clicked
    const char* nome;
    const char* campos;
    const char* descendentes;
};

// The entry with an empty campo is the descending twin of the boleto number order. No column leads
// to it directly; ordem_coluna_boleto chooses it by name and aplica_ordem_boletos maps it back to
// its column.
constexpr std::array<OrdemBoleto, 11> kOrdensBoleto{{
    {"DOCUMENTO", "IDXDOCUMENTO", "DOCUMENTO;CAIXA;CLIENTE;NUMERO_DOCUMENTO;SERIE;PARCELA", ""},
    {"NUMERO_DOCUMENTO", "IDXNUMERO", "NUMERO_DOCUMENTO;CAIXA;DOCUMENTO;CLIENTE;SERIE;PARCELA", ""},
    {"PARCELA", "IDXPARCELA", "PARCELA;CAIXA;DOCUMENTO;CLIENTE;NUMERO_DOCUMENTO;SERIE", ""},
    {"EMISSAO", "IDXEMISSAO", "EMISSAO", "EMISSAO"},
    {"VENCIMENTO", "IDXVENCIMENTO", "VENCIMENTO", "VENCIMENTO"},
    {"VALOR", "IDXVALOR", "VALOR", ""},
    {"CLIENTE", "IDXCLIENTE", "CLIENTE;CAIXA;DOCUMENTO;NUMERO_DOCUMENTO;SERIE;PARCELA", ""},
    {"NOME_CLIENTE", "IDXNOME_CLIENTE", "NOME_CLIENTE;CAIXA;DOCUMENTO;NUMERO_DOCUMENTO;SERIE;PARCELA", ""},
    {"NUMERO_BOLETO_BANCARIO", "IDXNUMERO_BOLETO_BANCARIO", "NUMERO_BOLETO_BANCARIO", ""},
    {"", "IDXNUMERO_BOLETO_BANCARIO_DESC", "NUMERO_BOLETO_BANCARIO", "NUMERO_BOLETO_BANCARIO"},
    {"NUMERO_LOTE_BOLETO_BANCARIO", "IDXNUMERO_LOTE_BOLETO_BANCARIO",
     "NUMERO_LOTE_BOLETO_BANCARIO;CAIXA;DOCUMENTO;CLIENTE;NUMERO_DOCUMENTO;SERIE;PARCELA",
     "NUMERO_LOTE_BOLETO_BANCARIO;CAIXA;DOCUMENTO;CLIENTE;NUMERO_DOCUMENTO;SERIE;PARCELA"},
}};

}  // namespace

void define_ordens_boletos(db::ClientDataSet& titulos) {
    for (const OrdemBoleto& o : kOrdensBoleto) {
        const QStringList campos = QString::fromLatin1(o.campos).split(QLatin1Char(';'));
        // The lists do not all need the same columns: an index is created only if every field it
        // uses is present. A dataset without SERIE, for example, gets the EMISSAO and VALOR
        // indexes but not the DOCUMENTO one.
        if (std::all_of(campos.begin(), campos.end(),
                        [&](const QString& c) { return titulos.findField(c.toStdString()) != nullptr; })) {
            titulos.addIndex(o.nome, o.campos, o.descendentes);
        }
    }
}

std::string ordem_coluna_boleto(const std::string& campo, const std::string& atual, bool sempre_crescente) {
    if (campo == "NUMERO_BOLETO_BANCARIO") {
        if (sempre_crescente) {
            return "IDXNUMERO_BOLETO_BANCARIO";
        }
        // Coming from any other order, the first click sorts descending. From IDXVALOR, successive
        // clicks give the _DESC index, then the ascending one, then _DESC again.
        return atual == "IDXNUMERO_BOLETO_BANCARIO_DESC" ? "IDXNUMERO_BOLETO_BANCARIO"
                                                         : "IDXNUMERO_BOLETO_BANCARIO_DESC";
    }
    for (const OrdemBoleto& o : kOrdensBoleto) {
        if (campo == o.campo) {
            return o.nome;
        }
    }
    // A column outside the table has no order, and the empty name tells the caller so.
    return {};
}

void aplica_ordem_boletos(db::ClientDataSet& titulos, ModeloOrdemAzul& modelo, const std::string& indice) {
    {
        // The grid reads the rows again once, in the new order.
        ui::FonteDados::Pausa pausa(titulos);
        titulos.setIndexName(indice);
    }
    // Stays at -1 when no column of the grid belongs to the index.
    int azul = -1;
    for (std::size_t i = 0; i < modelo.colunas().size(); ++i) {
        const std::string& campo = modelo.colunas()[i].campo;
        for (const OrdemBoleto& o : kOrdensBoleto) {
            if (indice == o.nome && (campo == o.campo || (!*o.campo && campo == "NUMERO_BOLETO_BANCARIO"))) {
                azul = static_cast<int>(i);
            }
        }
    }
    modelo.pintaOrdem(azul);
}

}  // namespace zx::bancario
