#pragma once
// What the receivables windows share: the title key of the login state as statement
// parameters, and a grid whose column of the order in force has a blue title.

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/regras_nfe.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QStyle>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QEvent;
class QLineEdit;
class QMenu;
class QTableView;
class QWidget;

namespace zx {
namespace forms {
class CodigosCabecalho;
}  // namespace forms
namespace db {
class ClientDataSet;
class Field;
class Provider;
class Transaction;
}  // namespace db

// When the company asks for it, the customer's financial situation is looked at (any store
// credit or cheque counts); true when it lets the customer through. The caller puts its own
// caption and rights back.
bool situacao_financeira_liberada(int cliente, QWidget* pai);
// A typed or chosen customer for a header's CLIENTE and NOME_CLIENTE: a customer (a typed one
// must be one), passed by the window's own `confere` (may be empty) and let through by his
// financial situation. Not found or refused clears both; a refused financial situation keeps
// the former customer. True when the customer was taken.
bool cliente_cabecalho(forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado,
                       const std::function<bool(int cliente)>& confere = {});

// The person registration opened for a new person; the login state's person selection, which
// the window that opened the caller (the print options) still works on, is put back afterwards.
void cadastra_pessoa_nova(QWidget* chamador);

// The provider's audit rows are written under the screen `tela` answers (the screen whose rows
// these are), and the screen in use is back after each row.
void audita_sob_tela(db::Provider& provider, std::function<int()> tela);

// A title of the customer in the login state: CAIXA, DOCUMENTO, NUMERO, SERIE, PARCELA.
using ChaveTituloTravado = std::tuple<QString, QString, int, QString, int>;

// What a run pays from, as stored.
struct TituloTravado {
    double saldo = 0;
    QDate vencimento;
    QDate ultima_data_pagamento;
};
// Locks every open title of the customer in `tx` until it ends and reads them as stored: a title
// paid by another workstation meanwhile is seen with what it owes now (one paid off is missing),
// and no other payment reaches it before the run commits. Two settlements of one customer go
// one after the other; the titles already paid stay free for other workstations' edits.
std::map<ChaveTituloTravado, TituloTravado> trava_titulos_cliente(db::Transaction& tx, int cliente);

// The SEQ of each new payment row of the customer's titles, read in `tx` (after the titles are
// locked, so no other workstation takes the same number): one more than the title's highest
// stored one, and one more again at every further row of the run.
class SequenciasPagamentoReceber {
public:
    SequenciasPagamentoReceber(db::Transaction& tx, int cliente);
    int proxima(const ChaveTituloTravado& titulo) { return ++ultima_[titulo]; }

private:
    std::map<ChaveTituloTravado, int> ultima_;
};

// The non-fiscal receipt of a run just stored (`total_baixa`, `total_juros`, `total_desconto`
// paid with `forma`, `valor_recebido_baixa` handed in): on the till's fiscal printer when the run
// opened one there (the run's rows then name the receipt recorded), else printed by the report
// library on a server workstation of a company with a thermal printer. The payments are stored
// whatever happens to it; with `avisa_erro` a failure of the thermal one is told.
void imprime_comprovante_baixa(ComprovanteBaixaLote& fiscal, int forma, bool avisa_erro);

// A field of an in-memory list, declared before the list is created.
void campo_lista_memoria(db::ClientDataSet& ds, const char* nome, db::ColumnInfo::Type tipo, int tamanho = 0);
// A line edit found by its name; a read-only one takes no focus.
QLineEdit* edit_nomeado(QWidget* pai, const char* nome, bool leitura = false);

// The columns every in-memory list of customer cheques typed for a payment has (SEQ, bank,
// agency, account, number, due date, days, value, holder, note), with the aggregates TOTAL
// (sum of VALOR) and SEQUENCIA (highest SEQ). The caller adds its own and creates the list.
void define_campos_cheque_digitado(db::ClientDataSet& ds);
// The grid columns of those cheques: bank, its name (read-only), agency, account, number, due
// date, days, value and holder.
std::vector<ui::ColunaGrade> colunas_cheque_digitado();
// An amount typed into a grid cell: a cell left as it was keeps the stored value, a typed one is
// taken at two decimals (an empty one is 0), and a text that is no number is said and leaves the
// field as it was.
void grava_valor_celula(db::Field& campo, const QString& texto);
// A due date typed into a row: stored with DIAS counted from `base`; an empty text clears
// both; a text that is no date (`invalida` + the text) or a date before `base` (`anterior`)
// clears both, is said and stops the typing.
void vencimento_digitado(db::ClientDataSet& ds, db::Field& f, const QString& texto, const QDate& base,
                         const QString& invalida, const QString& anterior);
// Days typed into a row: the due date is `base` plus them; anything else clears DIAS and
// makes the due date today.
void dias_digitados(db::ClientDataSet& ds, const QString& texto, const QDate& base);

// EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE and PARCELA of the title in the login state,
// one column at a time (`poe(nome, valor)`): a statement's parameters or a new row's fields. The
// tables keep the series as text; the listing procedures take it as a number (`serie_numero`).
template <class F>
void poe_chave_titulo(F&& poe, bool serie_numero = false) {
    poe("EMPRESA", db::Value(empresa_atual));
    poe("CAIXA", db::Value(documento_referencia));
    poe("DOCUMENTO", db::Value(tipo_documento));
    poe("CLIENTE", db::Value(cliente_selecionado));
    poe("NUMERO", db::Value(numero_documento));
    poe("SERIE", serie_numero ? db::Value(serie_documento.trimmed().toInt()) : db::Value(serie_documento.trimmed()));
    poe("PARCELA", db::Value(parcela_titulo));
}

template <class P>
void define_chave_titulo(P& p, bool serie_numero = false) {
    poe_chave_titulo([&p](const char* nome, const db::Value& v) { p.param(nome) = v; }, serie_numero);
}

// The named orders of a title list; after its first column each goes on with the document,
// series, number and instalment.
struct OrdemTitulosReceber {
    const char* nome;
    const char* campos;
    const char* descendentes;
};
inline constexpr std::array<OrdemTitulosReceber, 13> kOrdensTitulosReceber{{
    {"IDXDOCUMENTO", "DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", ""},
    {"IDXNUMERO", "NUMERO_DOCUMENTO;DOCUMENTO;SERIE;PARCELA", ""},
    {"IDXSERIE", "SERIE;DOCUMENTO;NUMERO_DOCUMENTO;PARCELA", ""},
    {"IDXPARCELA", "PARCELA;DOCUMENTO;SERIE;NUMERO_DOCUMENTO", ""},
    {"IDXEMISSAO", "EMISSAO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", "EMISSAO"},
    {"IDXVENCIMENTO", "VENCIMENTO;DOCUMENTO;NUMERO_DOCUMENTO;SERIE;PARCELA", ""},
    {"IDXVALOR", "VALOR;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", ""},
    {"IDXJUROS_PAGO", "JUROS_PAGO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", ""},
    {"IDXDESCONTO_CONCEDIDO", "DESCONTO_CONCEDIDO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", ""},
    {"IDXVALOR_PAGO", "VALOR_PAGO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", ""},
    {"IDXSALDO", "SALDO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", ""},
    {"IDXDATA_PAGAMENTO", "ULTIMA_DATA_PAGAMENTO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA", "ULTIMA_DATA_PAGAMENTO"},
    {"IDXVENCIMENTO_DECRESCENTE", "VENCIMENTO;DOCUMENTO;NUMERO_DOCUMENTO;SERIE;PARCELA",
     "VENCIMENTO;DOCUMENTO;NUMERO_DOCUMENTO;SERIE;PARCELA"},
}};

// The order a column title gives in `mapa` (field, order; empty: the title orders nothing); the
// due date orders the paid titles from the latest.
template <std::size_t N>
std::string ordem_da_coluna(const std::string& campo, bool pagos,
                            const std::array<std::pair<const char*, const char*>, N>& mapa) {
    if (campo == "VENCIMENTO") {
        return pagos ? "IDXVENCIMENTO_DECRESCENTE" : "IDXVENCIMENTO";
    }
    for (const auto& [c, i] : mapa) {
        if (campo == c) {
            return i;
        }
    }
    return {};
}

// The order a column title of a customer's title list gives.
inline std::string ordem_coluna_titulos(const std::string& campo, bool pagos) {
    static constexpr std::array<std::pair<const char*, const char*>, 10> mapa{{
        {"DOCUMENTO", "IDXDOCUMENTO"},
        {"NUMERO_DOCUMENTO", "IDXNUMERO"},
        {"PARCELA", "IDXPARCELA"},
        {"EMISSAO", "IDXEMISSAO"},
        {"VALOR", "IDXVALOR"},
        {"ULTIMA_DATA_PAGAMENTO", "IDXDATA_PAGAMENTO"},
        {"VALOR_PAGO", "IDXVALOR_PAGO"},
        {"JUROS_PAGO", "IDXJUROS_PAGO"},
        {"DESCONTO_CONCEDIDO", "IDXDESCONTO_CONCEDIDO"},
        {"SALDO_ATUAL", "IDXSALDO"},
    }};
    return ordem_da_coluna(campo, pagos, mapa);
}

class ModeloOrdemAzul : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;
    // The column of this field shows a check picture on the rows holding "2" instead of the text.
    void defineMarca(const char* campo) { marca_ = campo; }
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (marca_ && indice.isValid() && colunas().at(static_cast<std::size_t>(indice.column())).campo == marca_) {
            if (papel == Qt::DisplayRole) {
                return {};
            }
            if (papel == Qt::DecorationRole) {
                return valor(indice.row(), marca_).asString() == QLatin1String("2")
                           ? QVariant(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton))
                           : QVariant();
            }
        }
        return ui::ModeloGrade::data(indice, papel);
    }
    // The column painted blue (-1: none), the other titles black.
    void pintaOrdem(int coluna) {
        azul_ = coluna;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::ForegroundRole) {
            return QColor(secao == azul_ ? Qt::blue : Qt::black);
        }
        return ui::ModeloGrade::headerData(secao, o, papel);
    }

private:
    int azul_ = -1;
    const char* marca_ = nullptr;
};

// Deletes every row of `datasets` and applies them, in that order, in one transaction tried
// once with the caller's `etapas`; a refusal of the whole save is told under `tabela`. True when
// committed. A title goes this way after its payment rows and cheques.
bool exclui_linhas_gravando(const std::vector<db::ClientDataSet*>& datasets, const QString& tabela,
                            const EtapasGravacao& etapas = {});

// Opens `titulo` on the one row of `tabela` and `pagamentos` on its rows of `tabela_itens` by
// SEQ, both under `chave` (a WHERE text) whose parameters `poe_chave` sets; the title's deletion
// is audited. False when the title is no longer there.
bool abre_titulo_exclusao(db::Provider& provTitulo, db::ClientDataSet& titulo, db::Provider& provPagamentos,
                          db::ClientDataSet& pagamentos, const std::string& chave,
                          const std::function<void(db::Provider&)>& poe_chave);

// What the receivables and payables desks share around their title grids: the grid itself
// (whole rows, read-only, no tabbing through cells), a popup choice run through the window's
// error handling, and the view choices painted blue under the mouse.
QTableView* nova_grade_titulos(const char* nome, QWidget* pai);
QAction* item_popup(QMenu* menu, const char* nome, const QString& legenda, std::function<void()> acao);
void pinta_escolha_sob_mouse(QButtonGroup* grupo, QObject* alvo, QEvent* evento);

namespace forms {
class JanelaMovimento;
}
// The look-up keys of a receivables entry window: Ctrl+H the audit of the record shown, F2 the
// product lookup for a look at prices; the window's title and rights are in force again after each.
void liga_teclas_consulta_movimento(forms::JanelaMovimento& janela);
// The number's lookup of an entry window: its button `botao` and F4 in the number field run
// `acao`; the code fields keep their own F4.
void liga_consulta_numero_movimento(forms::JanelaMovimento& janela, QAbstractButton* botao, std::function<void()> acao);
// Boxes that only show a name beside its code: read only and out of the focus chain.
void exibicoes_movimento(forms::JanelaMovimento& janela, const std::vector<const char*>& nomes);
// A required field of a document header, checked by "Gravar" in the order given: a code (0 or
// blank is none), a text (blank is none), a date (its message is `rotulo` whole) or an amount
// (0 or below is none).
struct CampoObrigatorio {
    enum Tipo { Codigo, Texto, Data, Valor };
    Tipo tipo;
    const char* coluna;
    const char* controle;
    QString rotulo;
};
// The first field missing is said, takes the focus and stops the save (Abort).
void confere_obrigatorios(forms::JanelaMovimento& janela, const std::vector<CampoObrigatorio>& campos);

// F4 in a document's number field opens its lookup (`acao`); the code fields keep their own F4.
void instala_consulta_numero(QWidget* numero, std::function<void()> acao);

// A date typed into a lookup's search prompt, as dd/mm/yyyy; not a date: `mensagem` is shown
// and the search stops.
QString data_pesquisa_consulta(const QString& texto, const QString& mensagem);
// That search's parameter: the typed date, or 01/01/0001 (every date) when there is none.
QDate parametro_data_pesquisa(const QString& texto);
// A lookup that opens on its newest rows (read newest first) lists them upwards by `campo` and,
// once shown, stands on the newest; its searches page on from there.
void ordena_abertura_consulta(db::ClientDataSet& ds, const char* campo);
void escolhe_mais_recente_consulta(db::ClientDataSet& ds);

// On a fiscal-printer workstation whose till settles titles on its own account and the company's
// cash form ("Utiliza a Conta / Forma de Pagamento do Frente de Caixa na Baixa de Títulos"): the
// till's account, the cash form, and whether that form may still be changed there.
struct ContaCaixaBaixa {
    int conta = 0;
    QString descricao_conta;
    int forma = 0;
    QString descricao_forma;
    bool altera_forma = false;
};
std::optional<ContaCaixaBaixa> conta_caixa_baixa();

}  // namespace zx
