/*
 * Takes and reverses payments of one receivable instalment, found by the title key in the login
 * state. Opening loads the header, payments, cheques and occurrences into in-memory datasets, and
 * typing in the payment grid runs field handlers that derive interest, discount and fee. Posting a
 * row moves the header balance by the difference from the row's LAST_ figures, still in memory.
 * The save has a fixed order: post, fiscal receipt, credit bureau question, balance check under a
 * record lock, then both datasets and the reversed receipts in one transaction. A balance changed
 * elsewhere discards the pending work and reloads.
 */
#include "finance/receivables/umov_contas_receber_baixa_titulo.h"

#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/baixa_parcela.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/saida_spc.h"

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/biblioteca_relatorios.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/juros_titulo.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/numero_editado.h"
#include "sales/botao_janela.h"
#include "sales/repasse_titulos.h"
#include "sales/rotinas_venda.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace zx {
// Named, so that the library's unity batches keep these local names apart from other windows'.
namespace baixa_titulo {

// Serves as object name, as key of the rights check and as the name the screen is registered
// under, so all three change together.
constexpr char kTela[] = "frmmov_contas_receber_baixa_titulo";

const char* const kSqlTitulo =
    R"sql(SELECT * FROM PRO_MOV_CONTAS_RECEBER('Select', :EMPRESA, :CAIXA, :DOCUMENTO,
  :CLIENTE, :NUMERO, :SERIE, :PARCELA))sql";

// The stored date comes a second time as the row's last posted date.
const char* const kSqlPagamentos =
    R"sql(SELECT P.EMPRESA, P.CAIXA, P.DOCUMENTO, P.CLIENTE, P.NUMERO, P.SERIE,
       P.PARCELA, P.SEQ, P.DATA_PAGAMENTO, P.VALOR_PAGO, P.JUROS_PAGO, P.DESCONTO_CONCEDIDO,
       P.PERCENTUAL_DESCONTO_CONCEDIDO, P.CONTA, P.DESCRICAO_CONTA, P.FORMA_PAGAMENTO,
       P.DESCRICAO_FORMA_PAGAMENTO, P.LAST_VALOR_PAGO, P.LAST_JUROS_PAGO, P.LAST_DESCONTO_CONCEDIDO,
       P.DATA_PAGAMENTO LAST_DATA_PAGAMENTO, P.CHEQUE_RECEBIDO, P.COMPROVANTE_CAIXA, P.COMPROVANTE_ANO,
       P.COMPROVANTE_NUMERO, P.USUARIO_SISTEMA, P.NOME_USUARIO, P.TARIFA_RECEBER
  FROM PRO_MOV_IT_CONTAS_RECEBER('Select', :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE,
       :PARCELA, NULL) P)sql";

// The same procedure as the payment listing; its first argument switches what it returns, here the
// cheques shown in the first tab.
const char* const kSqlCheques =
    R"sql(SELECT * FROM PRO_MOV_IT_CONTAS_RECEBER('Cheque Recebido', :EMPRESA, :CAIXA,
  :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, :PARCELA, NULL))sql";

const char* const kSqlOcorrencias =
    R"sql(SELECT * FROM PRO_MOV_IT_RECEBER_OCORRENCIA('Select', :EMPRESA, :CAIXA,
  :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, :PARCELA))sql";

// Both lookups read code, description, fee and kind (blocked account / settlement kind), in this
// order.
const char* const kSqlConta =
    R"sql(SELECT CADASTRO, DESCRICAO, TARIFA_BOLETO, BLOQUEIA_LANC_OUTROS_CAIXAS
  FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

const char* const kSqlFormaPagamento = R"sql(SELECT CADASTRO, DESCRICAO, TARIFA_RECEBER, TIPO_BAIXA
  FROM CAD_FORMA_PAGAMENTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

// In Firebird, WITH LOCK holds the row for the running transaction, so another writer waits or
// gets a conflict until the commit or rollback. confereSaldoCarregado runs it just before the
// changes are applied.
const char* const kSqlSaldoTravado = R"sql(SELECT SALDO FROM MOV_CONTAS_RECEBER
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE
   AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA
  WITH LOCK)sql";

// Column positions of the payment grid. They must follow the order of the list given to
// defineColunas in ligaTela, because hiding, widths, column jumps and the key handler address the
// columns by these numbers.
enum Coluna {
    kSeq = 0,
    kData,
    kPercentual,
    kDesconto,
    kValorPago,
    kJuros,
    kConta,
    kDescricaoConta,
    kForma,
    kDescricaoForma,
    kTarifa
};

const QString kContaBloqueada =
    QStringLiteral("Esta conta não pode receber lançamentos deste caixa. Verifique...");
const QString kPagoComCheque = QStringLiteral(
    "A Parcela do Cliente foi Pago com Cheque(s). Impossível Alterar o Pagamento do Título...");

// One shape for both lookups, so that le_cadastro can serve accounts and payment forms; two of the
// fields change meaning with the query that filled them.
struct Cadastro {
    int codigo = 0;
    QString descricao;
    QString tipo;  // BLOQUEIA_LANC_OUTROS_CAIXAS of an account, TIPO_BAIXA of a payment form
    // For an account this is an amount, which conta() stores as it is; for a payment form it is a
    // percentage, which tarifaForma() applies to the amount paid.
    double tarifa = 0;
};

// Looks a code up within the current company. Callers pass toInt() of the typed text, which gives
// 0 for text that is no number, so such text is searched as code 0.
std::optional<Cadastro> le_cadastro(const char* sql, int codigo) {
    db::Statement st(dm->Firebird, sql, dm->Firebird.openTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    // No row means an unknown code; callers clear the field or refuse the post on it.
    if (!st.next()) {
        return std::nullopt;
    }
    Cadastro c;
    // Fields are read by position, which is why both queries must keep the same column order. A
    // NULL description or kind becomes empty text and a NULL fee becomes 0, so callers compare and
    // calculate without null checks.
    c.codigo = st.field(0).asInteger();
    c.descricao = st.field(1).isNull() ? QString() : st.field(1).asString();
    c.tarifa = st.field(2).isNull() ? 0 : st.field(2).asDouble();
    c.tipo = st.field(3).isNull() ? QString() : st.field(3).asString();
    return c;
}

// A column that does not exist and a NULL value both read as empty text, so a setting compared
// with "2" counts as switched off in either case.
QString empresa_texto(const char* campo) {
    db::Field* f = dm->qryempresa.findField(campo);
    return f && !f->isNull() ? f->asString() : QString();
}

// A reversed payment that came from a point-of-sale receipt gives its amount back at the save.
struct CupomEstornado {
    QString caixa;
    int ano = 0;
    int numero = 0;
    // The amount paid on the row the receipt was issued for, to be taken off the till's record
    // again. The same struct also describes a receipt printed for a row that is not stored yet.
    double valor = 0;
};

// The balance this window loaded was changed by another workstation meanwhile.
struct SaldoAlterado {};

// Runs `antes` when a grid is clicked, before the grid moves its current row.
class AntesDoClique : public QObject {
public:
    // The grid becomes the parent and deletes this object with itself, so the caller need not keep
    // the pointer. The filter sits on the viewport because a Qt item view gets its mouse presses
    // there, in the coordinates indexAt expects.
    AntesDoClique(QTableView* grade, std::function<void(int linha)> antes)
        : QObject(grade), grade_(grade), antes_(std::move(antes)) {
        grade->viewport()->installEventFilter(this);
    }

protected:
    // Hands over the row under the pointer, or -1 when the press hits the empty area below the
    // rows.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonPress) {
            antes_(grade_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint()).row());
        }
        // The press is not consumed: the grid still receives it and moves its current row, after
        // the callback has run.
        return false;
    }

private:
    QTableView* grade_;
    std::function<void(int)> antes_;
};

// The settlement window. Besides the datasets it keeps estornos_ and recibo_pendente_, which
// describe pending changes and therefore have to be dropped with them; btnlimparClick does both. A
// new way of discarding changes should go through it.
class Tfrmmov_contas_receber_baixa_titulo : public ui::Janela {
public:
    // The order matters: the widgets must exist before abreDados binds them, and the datasets must
    // be open before the keys and the double click are connected to them.
    explicit Tfrmmov_contas_receber_baixa_titulo(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QString::fromLatin1(kTela));
        setWindowTitle(QStringLiteral("Baixa do Contas a Receber"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        // This global carries a condition for the lookup windows, see consultaColuna; emptied here
        // so that no leftover from another window takes effect.
        filtro_relatorio.clear();
        // Copied once from the login state, so all interest in this window uses one rate even if
        // the global changes while it is open.
        taxa_ = valor_juros_calculado;
        // A valid payment date in the login state wins over today's date. It is the date proposed
        // for new rows and the day up to which the interest boxes are calculated.
        data_referencia_ = data_pagamento.isValid() ? data_pagamento : relogio().date();
        tolerancia_ = dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").isNull()
                          ? 0
                          : dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger();
        montaTela();
        inicia_barra_progresso(0, QStringLiteral("Comunicando com o Servidor. Aguarde..."), true);
        try {
            abreDados();
        } catch (...) {
            // The progress bar is closed on failure too, before the error goes on to whoever
            // opened the window.
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
        // Result flag for the opener; this window sets it to true once a save has been stored.
        baixa_gravada = false;
        define_teclas_baixa(*this, cdscontas_receber_, btngravar_, [this] { btngravarClick(); });
        connect(dbcheque_recebido_, &QTableView::doubleClicked, this,
                [this] { executa([this] { abreCheque(); }); });
        verificaAoMostrar(
            [this] {
                return verifica_privilegio_tela(dm->Firebird, QString::fromLatin1(kTela),
                                                windowTitle());
            },
            [this] { FormShow(); });
    }

    ~Tfrmmov_contas_receber_baixa_titulo() override {
        // Hidden while its datasets still exist: hiding moves the focus, and a bound box that
        // takes it reads its field.
        hide();
        descarta_historico_pendente();
    }

protected:
    // Leaving without pending changes, or once fechando_ is set, closes at once. Otherwise the
    // user is asked, and a refusal keeps the window open with everything as typed.
    void reject() override {
        if (fechando_ || !alterado()) {
            ui::Janela::reject();
            return;
        }
        if (confirma_saida_baixa()) {
            // The pending changes are undone before closing. This appends a fresh proposed row, so
            // fechando_ is set next to keep a further call from asking again.
            btnlimparClick();
            fechando_ = true;
            ui::Janela::reject();
        }
    }

private:
    // --- layout ---------------------------------------------------------------------------------
    QLineEdit* caixa(QGridLayout* g, int linha, int coluna, const char* nome, const QString& rotulo,
                     int largura = 90) {
        auto* l = new QLabel(rotulo, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // Boxes start read-only; montaTela opens the observation box for typing afterwards.
        e->setReadOnly(true);
        e->setMinimumWidth(largura);
        l->setBuddy(e);
        // Each logical row takes two rows of the layout, the label above and the box below it:
        // logical row 3 uses layout rows 6 and 7.
        g->addWidget(l, linha * 2, coluna);
        g->addWidget(e, linha * 2 + 1, coluna);
        // mostraTotais looks the label up again to give it the same colour and weight as its box.
        rotulos_[e] = l;
        return e;
    }

    // Creates the widgets without touching any data. The boxes of the title are noted in ligacoes_
    // and bound later, by ligaTela.
    void montaTela() {
        auto* corpo = new QVBoxLayout(this);
        auto* topo = new QGridLayout;
        corpo->addLayout(topo);
        // One entry drives both the layout and the binding: position and label are used here, the
        // dataset column and the number format in ligaTela. A null format shows the value without
        // number formatting.
        const struct {
            const char* nome;
            const char* campo;
            const char* rotulo;
            int linha, coluna;
            const char* formato;
        } campos[] = {
            {"edtdocumento", "DOCUMENTO", "Doc.", 0, 0, nullptr},
            {"edtnumero_documento", "NUMERO_DOCUMENTO", "Número", 0, 1, nullptr},
            {"edtserie", "SERIE", "Série", 0, 2, nullptr},
            {"edtparcela", "PARCELA", "Parc.", 0, 3, nullptr},
            {"edtemissao", "EMISSAO", "Emissão", 0, 4, nullptr},
            {"edtvencimento", "VENCIMENTO", "Vencimento", 0, 5, nullptr},
            {"edtvalor", "VALOR", "Valor Título", 0, 6, ",0.00"},
            {"edtvalor_despesa", "VALOR_DESPESA", "Despesas", 0, 7, ",0.00"},
            {"edtplano_contas", "PLANO_CONTAS", "Plano Contas", 1, 0, nullptr},
            {"edtdescricao_plano_contas", "DESCRICAO_PLANO_CONTAS", "Descrição do Plano de Contas",
             1, 1, nullptr},
            {"edtcentro_custo", "CENTRO_CUSTO", "Centro Custo", 1, 2, nullptr},
            {"edtdescricao_centro_custo", "DESCRICAO_CENTRO_CUSTO", "Descrição do Centro de Custo",
             1, 3, nullptr},
            {"edtvendedor", "VENDEDOR", "Vendedor", 1, 4, nullptr},
            {"edtnome_vendedor", "NOME_VENDEDOR", "Nome do Vendedor", 1, 5, nullptr},
            {"edtinstrucao_cobranca", "INSTRUCAO_COBRANCA", "Inst. Cobrança", 1, 6, nullptr},
            {"edtdescricao_instrucao_cobranca", "DESCRICAO_INSTRUCAO_COBRANCA",
             "Descrição da Instrução de Cobrança", 1, 7, nullptr},
            {"edtconta_boleto_bancario", "CONTA_BOLETO_BANCARIO", "Conta", 2, 0, nullptr},
            {"edtdescricao_conta", "DESCRICAO_CONTA", "Descrição da Conta Bancária", 2, 1, nullptr},
            {"edtagencia", "AGENCIA", "Agência", 2, 2, nullptr},
            {"edtnumero_conta", "NUMERO_CONTA", "Nº Conta", 2, 3, nullptr},
            {"edtnumero_boleto_bancario", "NUMERO_BOLETO_BANCARIO", "Nº Boleto", 2, 4, nullptr},
            {"edtnumero_documento_boleto", "NUMERO_DOCUMENTO_BOLETO", "Nº Documento", 2, 5,
             nullptr},
            {"edtnumero_lote_boleto_bancario", "NUMERO_LOTE_BOLETO_BANCARIO", "Nº Lote", 2, 6,
             nullptr},
            {"edtreferencia", "REFERENCIA", "Referência", 3, 0, nullptr},
        };
        for (const auto& c : campos) {
            QLineEdit* e = caixa(topo, c.linha, c.coluna, c.nome, QString::fromUtf8(c.rotulo));
            ligacoes_.push_back(
                {e, c.campo, c.formato ? QString::fromLatin1(c.formato) : QString()});
        }
        edtobservacao_ = caixa(topo, 3, 1, "edtobservacao", QStringLiteral("Observação"), 300);
        edtobservacao_->setReadOnly(false);
        // Adding the box a second time moves it from its single cell to a span of five columns.
        // Row 7 is the box row of logical row 3 (3 * 2 + 1), so the label stays right above it.
        topo->addWidget(edtobservacao_, 7, 1, 1, 5);
        // From here on the boxes are not bound to a column; mostraTotais fills them with
        // calculated figures.
        edtvalor_pago_ = caixa(topo, 4, 0, "edtvalor_pago", QStringLiteral("Valor Pago"));
        edtjuros_pago_ = caixa(topo, 4, 1, "edtjuros_pago", QStringLiteral("Juros Pago"));
        edtdescontos_ = caixa(topo, 4, 2, "edtdescontos", QStringLiteral("Descontos"));
        edttaxa_juros_ = caixa(topo, 5, 0, "edttaxa_juros", QStringLiteral("Taxa Juros"));
        edtdias_atrazo_ = caixa(topo, 5, 1, "edtdias_atrazo", QStringLiteral("Dias Atraso"));
        edtjuros_por_dia_ = caixa(topo, 5, 2, "edtjuros_por_dia", QStringLiteral("Juros p/ Dia"));
        edtjuros_atual_ = caixa(topo, 5, 3, "edtjuros_atual", QStringLiteral("Juros Atual"));
        edtsaldo_atual_ = caixa(topo, 5, 4, "edtsaldo_atual", QStringLiteral("Saldo Atual"));

        corpo->addWidget(new QLabel(QStringLiteral("Pagamento do Título"), this));
        dbit_contas_receber_ = new QTableView(this);
        dbit_contas_receber_->setObjectName(QStringLiteral("dbit_contas_receber"));
        dbit_contas_receber_->setMinimumSize(760, 160);
        corpo->addWidget(dbit_contas_receber_);

        auto* abas = new QTabWidget(this);
        abas->setObjectName(QStringLiteral("pgcbaixa_titulo"));
        dbcheque_recebido_ = new QTableView(abas);
        dbcheque_recebido_->setObjectName(QStringLiteral("dbcheque_recebido"));
        dbit_receber_ocorrencia_ = new QTableView(abas);
        dbit_receber_ocorrencia_->setObjectName(QStringLiteral("dbit_receber_ocorrencia"));
        abas->addTab(dbcheque_recebido_, QStringLiteral(" Consulta dos Cheques Recebidos "));
        abas->addTab(dbit_receber_ocorrencia_,
                     QStringLiteral(" Consulta das Ocorrências do Título "));
        corpo->addWidget(abas);

        auto* botoes = new QHBoxLayout;
        btngravar_ =
            botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        btnestornar_ = botao_janela(this, "btnestornar", QStringLiteral("Estornar"),
                                    [this] { btnestornarClick(); });
        btnlimpar_ =
            botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        auto* btnsair = botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); });
        for (QPushButton* b : {btngravar_, btnestornar_, btnlimpar_, btnsair}) {
            botoes->addWidget(b);
        }
        corpo->addLayout(botoes);
    }

    // --- data -----------------------------------------------------------------------------------
    // The listings take the series as a number, the table and the occurrence listing as text.
    static void chave(db::Provider& p, bool serie_texto = false) { define_chave_titulo(p, !serie_texto); }

    // Queries and keys first, then the error handlers, then opening. The events and the screen
    // come last because they reach for fields, which exist once the datasets are open.
    void abreDados() {
        dspcontas_receber_.setSql(kSqlTitulo);
        chave(dspcontas_receber_);
        cdscontas_receber_.setProvider(&dspcontas_receber_);
        dspit_contas_receber_.setSql(kSqlPagamentos);
        chave(dspit_contas_receber_);
        dspit_contas_receber_.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& r,
                                                      db::UpdateKind k, bool&) {
            // Payments taken and reversed are audited; a row changed in place is not.
            if (k != db::UpdateKind::Modify) {
                monta_historico_alteracoes(r);
                // The second argument tells the history which kind of change it was: 1 for a
                // payment taken, 2 for one reversed.
                grava_historico_sistema(QStringLiteral("MOV_IT_CONTAS_RECEBER"),
                                        k == db::UpdateKind::Insert ? 1 : 2);
            }
        };
        cdsit_contas_receber_.setProvider(&dspit_contas_receber_);
        dspcheque_recebido_.setSql(kSqlCheques);
        chave(dspcheque_recebido_);
        cdscheque_recebido_.setProvider(&dspcheque_recebido_);
        dspit_receber_ocorrencia_.setSql(kSqlOcorrencias);
        chave(dspit_receber_ocorrencia_, true);
        cdsit_receber_ocorrencia_.setProvider(&dspit_receber_ocorrencia_);
        for (db::ClientDataSet* ds : {&cdscontas_receber_, &cdsit_contas_receber_,
                                      &cdscheque_recebido_, &cdsit_receber_ocorrencia_}) {
            ds->onReconcileError = [this](db::ClientDataSet& d, const db::Error& e,
                                          db::UpdateKind) {
                // An update conflict on the header means the stored title no longer is what this
                // window read. It is noted without a message, and btngravarClick then tells the
                // user once and reloads. On the other datasets a conflict is shown and logged like
                // any error.
                if (e.hasCode(db::gds::update_conflict) && &d == &cdscontas_receber_) {
                    conflito_ = true;  // told once the save has been rolled back
                    return;
                }
                mostra_erro(e);
                grava_log_erro_tabela(&d, QString::fromStdString(d.providerName()),
                                      QString::fromStdString(e.what()));
            };
        }
        abreTudo();
        ligaEventos();
        ligaTela();
    }

    // Used for the first opening and again by recarrega, so anything that may happen just once
    // needs a guard like agregados_.
    void abreTudo() {
        cdscontas_receber_.open();
        cdsit_contas_receber_.open();
        // The aggregates belong to the dataset and are added a single time; without the flag a
        // reload would add them again under the same names.
        if (!agregados_) {
            // The highest sequence in use, from which novoPagamento numbers the next row; the
            // three sums below feed the total boxes and the interest ceiling in valorPago.
            cdsit_contas_receber_.addAggregate("SEQUENCIA", "MAX(SEQ)");
            cdsit_contas_receber_.addAggregate("TOTAL_VALOR_PAGO", "SUM(VALOR_PAGO)");
            cdsit_contas_receber_.addAggregate("TOTAL_DESCONTO", "SUM(DESCONTO_CONCEDIDO)");
            cdsit_contas_receber_.addAggregate("TOTAL_JUROS", "SUM(JUROS_PAGO)");
            agregados_ = true;
        }
        cdscheque_recebido_.open();
        cdsit_receber_ocorrencia_.open();
    }

    // Decides where the fee comes from: the account for an instalment with a boleto number, the
    // payment form otherwise. A missing column, NULL and blanks all count as no boleto.
    bool boleto() {
        db::Field* f = cdscontas_receber_.findField("NUMERO_BOLETO_BANCARIO");
        return f && !f->isNull() && !f->asString().trimmed().isEmpty();
    }

    // The dataset events are set once and survive a reload; the field handlers do not, so they
    // stand apart in ligaCampos, which recarrega calls again.
    void ligaEventos() {
        auto& it = cdsit_contas_receber_;
        it.onNewRecord = [this](db::ClientDataSet& ds) { novoPagamento(ds); };
        it.beforePost = [this](db::ClientDataSet& ds) { antesGravarPagamento(ds); };
        it.afterPost = [this](db::ClientDataSet& ds) { depoisGravarPagamento(ds); };
        ligaCampos();
    }

    // The fields are made anew at every opening, their handlers with them.
    void ligaCampos() {
        // With onSetText the typed text goes to the handler instead of into the field. The handler
        // has to store the value itself, together with the other columns that depend on it.
        auto& it = cdsit_contas_receber_;
        it.fieldByName("DATA_PAGAMENTO").onSetText = [this](db::Field& f, const QString& t) {
            dataPagamento(f, t);
        };
        it.fieldByName("VALOR_PAGO").onSetText = [this](db::Field& f, const QString& t) {
            valorPago(f, t);
        };
        it.fieldByName("DESCONTO_CONCEDIDO").onSetText = [this](db::Field& f, const QString& t) {
            desconto(f, t);
        };
        it.fieldByName("PERCENTUAL_DESCONTO_CONCEDIDO").onSetText =
            [this](db::Field& f, const QString& t) { percentualDesconto(f, t); };
        it.fieldByName("CONTA").onSetText = [this](db::Field&, const QString& t) { conta(t); };
        it.fieldByName("FORMA_PAGAMENTO").onSetText = [this](db::Field&, const QString& t) {
            formaPagamento(t);
        };
    }

    void ligaTela() {
        // These boxes show the title and stay read-only. OBSERVACAO, bound after the loop, is the
        // one header column that can be typed here.
        for (const auto& l : ligacoes_) {
            ui::ligaEdit(l.edit, cdscontas_receber_, l.campo, {l.formato, {}, {}})
                ->defineSomenteLeitura(true);
        }
        ui::ligaEdit(edtobservacao_, cdscontas_receber_, "OBSERVACAO");
        modelo_ = new ui::ModeloGrade(cdsit_contas_receber_, dbit_contas_receber_);
        const QString moeda = QStringLiteral(",0.00");
        // The order must match the Coluna enum. The last value of an entry makes the column
        // read-only: interest, fee and descriptions are derived, and account and form are fixed
        // when the till dictates them.
        modelo_->defineColunas(
            {{"SEQ", QStringLiteral("Seq."), {}, true},
             {"DATA_PAGAMENTO", QStringLiteral("Data Pagto")},
             {"PERCENTUAL_DESCONTO_CONCEDIDO", QStringLiteral("% Desc."), moeda},
             {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), moeda},
             {"VALOR_PAGO", QStringLiteral("Valor Pago"), moeda},
             {"JUROS_PAGO", QStringLiteral("Juros"), moeda, true},
             {"CONTA", QStringLiteral("Conta"), {}, contaFixa()},
             {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta"), {}, true},
             {"FORMA_PAGAMENTO", QStringLiteral("Código"), {}, formaFixa()},
             {"DESCRICAO_FORMA_PAGAMENTO", QStringLiteral("Forma de Pagamento"), {}, true},
             {"TARIFA_RECEBER", QStringLiteral("Tarifa"), moeda, true}});
        ui::ligaGrade(dbit_contas_receber_, modelo_);
        // The fee column shows when the company setting is "2"; otherwise the two description
        // columns take over its room, 220 wide instead of 160.
        const bool tarifa = empresa_texto("UTILIZA_TARIFA_BOLETO_CARTAO") == QLatin1String("2");
        dbit_contas_receber_->setColumnHidden(kTarifa, !tarifa);
        dbit_contas_receber_->setColumnWidth(kDescricaoConta, tarifa ? 160 : 220);
        dbit_contas_receber_->setColumnWidth(kDescricaoForma, tarifa ? 160 : 220);
        grade_ = new ui::GradeItens(dbit_contas_receber_, modelo_);
        // Entering the grid adds no row by itself, because btnlimparClick already appends the
        // proposed one.
        grade_->novaLinhaAoEntrar = false;
        grade_->colunasDecimais = {kPercentual, kDesconto, kValorPago};
        // Sends the cursor past columns with nothing to type: going on from the amount paid (4)
        // leads to the interest (5), which is turned into the account (6).
        grade_->saltoColuna = [](int c) {
            return c == kSeq              ? static_cast<int>(kData)
                   : c == kJuros          ? static_cast<int>(kConta)
                   : c == kDescricaoConta ? static_cast<int>(kForma)
                                          : c;
        };
        grade_->linhaIntocada = [this] { return !modelo_->linhaNovaAlterada(); };
        // Going to a stored row drops the proposed row when nothing was typed into it, as leaving
        // the grid does, instead of checking it as a payment.
        new AntesDoClique(dbit_contas_receber_, [this](int linha) {
            auto& it = cdsit_contas_receber_;
            // The inserted row stands last in the model, so a click on it is left alone, as is one
            // on the empty area, where the row is -1. A row with something typed is kept and goes
            // through the checks of a post.
            if (linha >= 0 && linha != modelo_->rowCount() - 1 &&
                it.state() == db::ClientDataSet::State::Insert && !modelo_->linhaNovaAlterada()) {
                it.cancel();
            }
        });
        grade_->podeIncluir = [this] { return !somente_leitura_; };
        // Returning true tells the grid that the key has been dealt with; false leaves it to the
        // grid's own handling.
        grade_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
            // Delete does the same as the reversal button and obeys its enabled state. The key is
            // consumed even when the button is disabled, so the grid cannot act on it by itself.
            if (tecla == Qt::Key_Delete && mods == Qt::NoModifier) {
                if (btnestornar_->isEnabled()) {
                    btnestornarClick();
                }
                return true;
            }
            const int coluna = dbit_contas_receber_->currentIndex().column();
            // F4 opens the lookup and F3 the registration screen, in the account and form columns
            // alone and not where the till has fixed that column.
            if ((tecla == Qt::Key_F4 || tecla == Qt::Key_F3) && mods == Qt::NoModifier &&
                ((coluna == kConta && !contaFixa()) || (coluna == kForma && !formaFixa())) && !somente_leitura_) {
                tecla == Qt::Key_F4 ? consultaColuna(coluna == kConta)
                                    : cadastroColuna(coluna == kConta);
                return true;
            }
            // A row with neither amount nor discount has nothing more to type: on to "Gravar".
            auto& it = cdsit_contas_receber_;
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier &&
                dbit_contas_receber_->currentIndex().column() == kValorPago && it.active() &&
                !(valor_campo(it, "VALOR_PAGO") > 0) && !(valor_campo(it, "DESCONTO_CONCEDIDO") > 0)) {
                btngravar_->setFocus();
                return true;
            }
            return false;
        };

        liga_grade_cheques_recebidos(cdscheque_recebido_, dbcheque_recebido_);
        auto* ocorrencias =
            new ui::ModeloGrade(cdsit_receber_ocorrencia_, dbit_receber_ocorrencia_);
        ocorrencias->defineColunas(
            {{"SEQ", QStringLiteral("Seq."), {}, true},
             {"DATA", QStringLiteral("Data"), {}, true},
             {"VALOR", QStringLiteral("Valor"), moeda, true},
             {"OCORRENCIA_TITULO", QStringLiteral("Ocorrência"), {}, true},
             {"DESCRICAO_OCORRENCIA_TITULO", QStringLiteral("Descrição da Ocorrência"), {}, true},
             {"OBSERVACAO", QStringLiteral("Observação"), {}, true}});
        ui::ligaGrade(dbit_receber_ocorrencia_, ocorrencias);
    }

    // The received cheque behind a cheque row; afterwards this instalment is the one in the
    // login state again, with the receivables' rights.
    void abreCheque() {
        // A double click on an empty list has no cheque to open.
        if (cdscheque_recebido_.isEmpty()) {
            return;
        }
        // The cheque window is told its number through numero_documento, which is part of this
        // title's key. All six key values are saved, because later queries and the save read them
        // from the login state.
        const auto chave =
            std::make_tuple(documento_referencia, tipo_documento, cliente_selecionado,
                            numero_documento, serie_documento, parcela_titulo);
        numero_documento = cdscheque_recebido_.fieldByName("CHEQUE_RECEBIDO").asInteger();
        abre_tela_ou_avisa(QStringLiteral("frmmov_cheque_recebido"),
                           QStringLiteral("Cheques Recebidos"), this);
        // The order must repeat that of make_tuple above. Neighbouring values have the same type,
        // so a swapped pair would compile and point the window at another title.
        std::tie(documento_referencia, tipo_documento, cliente_selecionado, numero_documento,
                 serie_documento, parcela_titulo) = chave;
        carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_receber"));
        titulo_tela_atual = windowTitle();
    }

    // --- opening --------------------------------------------------------------------------------
    void FormShow() {
        // Runs when the window is shown and chooses one of three states: title not found and
        // closing, read-only view, or normal work with a proposed payment.
        estornos_.clear();
        // No row at all, a NULL number and a number below 1 are all taken as a title that no
        // longer exists.
        if (cdscontas_receber_.isEmpty() || cdscontas_receber_.fieldByName("NUMERO").isNull() ||
            cdscontas_receber_.fieldByName("NUMERO").asInteger() < 1) {
            mostra_mensagem(QStringLiteral(
                "Título do Cliente Inexistente. Verifique se o mesmo não foi Excluído"));
            fechando_ = true;
            // The window is still being shown at this point, so the closing is queued and runs
            // once control is back in the event loop. Calling the base class directly skips the
            // question about pending changes.
            QMetaObject::invokeMethod(
                this, [this] { ui::Janela::reject(); }, Qt::QueuedConnection);
            return;
        }
        mostraTotais();
        // A link counts when its number is above 0; a missing column and NULL mean no link.
        const auto vinculado = [this](const char* campo) {
            db::Field* f = cdscontas_receber_.findField(campo);
            return f && !f->isNull() && f->asInteger() > 0;
        };
        // A title tied to a renegotiation or to a closing can be looked at but not changed. If
        // both apply, the message names the renegotiation.
        if (vinculado("NUMERO_RENEGOCIACAO_TITULO") || vinculado("NUMERO_FECHAMENTO_RECEBER")) {
            mostra_mensagem(
                vinculado("NUMERO_RENEGOCIACAO_TITULO")
                    ? QStringLiteral(
                          "O Título do Cliente encontra-se Vinculado na Renegociação do Título. "
                          "Impossível Alterar o Registro. Verifique...")
                    : QStringLiteral(
                          "O Título do Cliente encontra-se Vinculado no Fechamento do Contas a "
                          "Receber. Impossível Alterar o Registro. Verifique..."));
            somente_leitura_ = true;
            // Besides the buttons the fields themselves are locked, since the grid writes into
            // them directly. The return below skips btnlimparClick, so no proposed row appears.
            for (int i = 0; i < cdsit_contas_receber_.fieldCount(); ++i) {
                cdsit_contas_receber_.field(i).readOnly = true;
            }
            edtobservacao_->setReadOnly(true);
            btngravar_->setEnabled(false);
            btnestornar_->setEnabled(false);
            btnlimpar_->setEnabled(false);
            return;
        }
        // Saving and reversing follow the user's rights on the screen; clearing needs none, as it
        // touches nothing stored.
        btngravar_->setEnabled(permite_gravar_tela);
        btnestornar_->setEnabled(permite_excluir_tela);
        btnlimpar_->setEnabled(true);
        // Brings the window to its starting point: nothing pending, totals shown and a new row
        // waiting with the cursor on the date.
        btnlimparClick();
    }

    // --- interest of the instalment --------------------------------------------------------------
    JurosTitulo juros() {
        auto& h = cdscontas_receber_;
        // Interest on the open balance up to data_referencia_, not up to the date typed in a row;
        // dataPagamento works that out by itself. Used for the boxes and for the proposal of a new
        // row.
        return calcula_juros_titulo(valor_campo(h, "SALDO"), h.fieldByName("VENCIMENTO").asDate(),
                                    h.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate(),
                                    data_referencia_, taxa_, tolerancia_);
    }

    // Must run after each change to the rows or the header, because these boxes are plain text and
    // do not follow the data. The first three sum the payment rows, pending ones included; the
    // rest come from the header balance.
    void mostraTotais() {
        auto& it = cdsit_contas_receber_;
        edtvalor_pago_->setText(
            ui::formataNumero(valor_agregado(it, "TOTAL_VALOR_PAGO"), QStringLiteral(",0.00")));
        edtjuros_pago_->setText(
            ui::formataNumero(valor_agregado(it, "TOTAL_JUROS"), QStringLiteral(",0.00")));
        edtdescontos_->setText(
            ui::formataNumero(valor_agregado(it, "TOTAL_DESCONTO"), QStringLiteral(",0.00")));
        edttaxa_juros_->setText(ui::formataNumero(taxa_, QStringLiteral(",0.00")));
        const JurosTitulo j = juros();
        const bool saldo = valor_campo(cdscontas_receber_, "SALDO") > 0;
        // A title that is not due yet gives a negative count, shown as 0.
        edtdias_atrazo_->setText(QString::number(std::max(j.dias_atrazo, 0)));
        // An average, not a rate: interest of 6.00 over 12 days shows 0.50. The test for days
        // above 0 also keeps the division from meeting a zero.
        edtjuros_por_dia_->setText(ui::formataNumero(
            j.dias_atrazo > 0 && saldo ? arredonda_valor(j.juros_atual / j.dias_atrazo) : 0,
            QStringLiteral(",0.00")));
        edtjuros_atual_->setText(ui::formataNumero(j.juros_atual, QStringLiteral(",0.00")));
        edtsaldo_atual_->setText(
            ui::formataNumero(saldo ? j.saldo_atual : 0, QStringLiteral(",0.00")));
        // As soon as interest is due, these five boxes and their labels turn red and bold. The
        // current balance stays bold in either case, and an empty style sheet brings the normal
        // colour back.
        const bool devendo = j.juros_atual > 0;
        for (QLineEdit* e : {edttaxa_juros_, edtdias_atrazo_, edtjuros_por_dia_, edtjuros_atual_,
                             edtsaldo_atual_}) {
            QFont fonte = e->font();
            fonte.setBold(devendo || e == edtsaldo_atual_);
            const QString cor = devendo ? QStringLiteral("color: red;") : QString();
            e->setFont(fonte);
            e->setStyleSheet(cor);
            rotulos_[e]->setFont(fonte);
            rotulos_[e]->setStyleSheet(cor);
        }
    }

    // --- a payment row ---------------------------------------------------------------------------
    bool contaFixa() const { return caixa_.has_value(); }
    // The till may leave the payment form open through altera_forma, while the account stays fixed
    // whenever the till settles the payment.
    bool formaFixa() const { return caixa_ && !caixa_->altera_forma; }

    // Fills a row at the moment it is appended. It only proposes values; nothing reaches the
    // header balance until the row is posted.
    void novoPagamento(db::ClientDataSet& ds) {
        poe_chave_titulo([&ds](const char* n, const db::Value& v) { ds.fieldByName(n) = v; }, true);
        // Highest sequence plus one, so a gap is not filled: with 1 and 3 present the next is 4.
        // Without any payment the aggregate is NULL and numbering starts at 1.
        const db::Value seq = ds.aggregateByName("SEQUENCIA").value();
        ds.fieldByName("SEQ") = seq.isNull() ? 1 : seq.asInteger() + 1;
        ds.fieldByName("DATA_PAGAMENTO") = data_referencia_;
        if (caixa_) {
            // The till's money: its account and the cash form, the amount typed by the cashier.
            ds.fieldByName("JUROS_PAGO") = 0.0;
            ds.fieldByName("DESCONTO_CONCEDIDO") = 0.0;
            ds.fieldByName("PERCENTUAL_DESCONTO_CONCEDIDO") = 0.0;
            ds.fieldByName("CONTA") = caixa_->conta;
            ds.fieldByName("DESCRICAO_CONTA") = caixa_->descricao_conta;
            ds.fieldByName("FORMA_PAGAMENTO") = caixa_->forma;
            ds.fieldByName("DESCRICAO_FORMA_PAGAMENTO") = caixa_->descricao_forma;
            // VALOR_PAGO stays unset here; when the cashier types it, valorPago() derives the
            // interest from whatever exceeds the balance.
            return;
        }
        const JurosTitulo j = juros();
        const bool saldo = valor_campo(cdscontas_receber_, "SALDO") > 0;
        // A title with nothing left to pay gets an amount of zero, which antesGravarPagamento
        // refuses unless an amount or a discount is typed.
        ds.fieldByName("VALOR_PAGO") = saldo ? j.saldo_atual : 0.0;
        ds.fieldByName("JUROS_PAGO") = j.juros_atual;
        ds.fieldByName("DESCONTO_CONCEDIDO") = 0.0;
        ds.fieldByName("PERCENTUAL_DESCONTO_CONCEDIDO") = 0.0;
    }

    void dataPagamento(db::Field& f, const QString& texto) {
        auto& it = cdsit_contas_receber_;
        // LAST_DATA_PAGAMENTO is filled when a row is loaded from the database or posted, so a
        // value here marks a payment already counted in the balance; its date may not be changed
        // in place.
        if (!it.fieldByName("LAST_DATA_PAGAMENTO").isNull()) {
            mostra_mensagem(QStringLiteral(
                "Para Alterar a Data de Pagamento do Título você deve Estornar o Título e "
                "Lançá-lo Novamente"));
        } else if (const auto d = ui::leData(texto.trimmed())) {
            f = *d;
        } else {
            f.clear();
            // Text without digits, such as an untouched date mask, empties the date silently.
            // Digits that make no valid date are reported together with what was typed.
            if (!extrai_somente_numeros(texto).isEmpty()) {
                mostra_mensagem(
                    QStringLiteral(
                        "Data do Pagamento não informado ou inválido. Verifique...\r\r") +
                    texto);
            }
        }
        const QDate data = f.asDate();
        // Without a date there is no day to calculate to, so the row falls back to the interest up
        // to data_referencia_.
        if (!data.isValid()) {
            const JurosTitulo j = juros();
            it.fieldByName("JUROS_PAGO") = j.juros_atual;
            it.fieldByName("VALOR_PAGO") = j.saldo_atual;
            return;
        }
        auto& h = cdscontas_receber_;
        const int dias =
            dias_juros_baixa(h.fieldByName("VENCIMENTO").asDate(),
                             h.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate(), data, tolerancia_);
        // The interest base is the balance as it would be without this row. A new row has nothing
        // posted, so the base is the balance alone. A row posted at 110.00 with 10.00 interest,
        // leaving a balance of 0.00, gives 110.00 + 0.00 - 10.00 = 100.00.
        const double base =
            valor_campo(it, "LAST_VALOR_PAGO") + valor_campo(h, "SALDO") - valor_campo(it, "LAST_JUROS_PAGO");
        const double j = juros_dias(dias, taxa_, base);
        it.fieldByName("JUROS_PAGO") = j;
        // For a new row with a balance of 100.00 and interest of 5.00 this proposes 105.00.
        it.fieldByName("VALOR_PAGO") =
            arredonda_valor(valor_campo(it, "LAST_VALOR_PAGO") + valor_campo(h, "SALDO") + j);
    }

    // A cell left as it was changes nothing: neither the amount nor what follows from it.
    void valorPago(const db::Field& f, const QString& texto) {
        if (!ui::numeroDaCelula(f, texto, 2).alterado) {
            return;
        }
        const auto v = le_valor_digitado(texto);
        // Text that cannot be read as an amount is ignored and the cell keeps its value.
        if (!v) {
            return;
        }
        auto& it = cdsit_contas_receber_;
        auto& h = cdscontas_receber_;
        const double saldo = valor_campo(h, "SALDO");
        it.fieldByName("VALOR_PAGO") = arredonda_valor(*v);
        // On a row not posted yet, whatever exceeds the balance is interest: with a balance of
        // 100.00, typing 105.00 gives 5.00 interest and typing 80.00 gives none.
        if (it.fieldByName("LAST_DATA_PAGAMENTO").isNull()) {
            it.fieldByName("JUROS_PAGO") = *v > saldo ? arredonda_valor(*v - saldo) : 0.0;
        } else {
            // What this row took off the title at its last post: the amount without its interest,
            // plus its discount.
            const double anterior = valor_campo(it, "LAST_VALOR_PAGO") - valor_campo(it, "LAST_JUROS_PAGO") +
                                    valor_campo(it, "LAST_DESCONTO_CONCEDIDO");
            const double titulo = valor_campo(h, "VALOR");
            // The share of the title this row may still cover, after what the other rows paid.
            // Title 300.00, this row 100.00 before, 150.00 paid in total, no interest or discount:
            // 300.00 - (150.00 - 0.00 - 100.00) = 250.00. If the row had already covered the whole
            // title, the ceiling is the title value itself.
            const double teto = titulo - anterior > 0
                                    ? titulo - (valor_agregado(it, "TOTAL_VALOR_PAGO") -
                                                valor_agregado(it, "TOTAL_JUROS") - anterior)
                                    : titulo;
            // Anything above the ceiling is interest: 260.00 typed against 250.00 gives 10.00.
            // Both sides are rounded before the comparison, so a residue of floating point does
            // not turn into interest.
            it.fieldByName("JUROS_PAGO") =
                arredonda_valor(*v) > arredonda_valor(teto) ? arredonda_valor(*v - teto) : 0.0;
        }
        // The form's fee is a percentage of the amount, so it has to be worked out again once the
        // new VALOR_PAGO is stored.
        tarifaForma();
    }

    // The amount and the discount together stay what the amount was before the discount.
    double baseDesconto() {
        auto& it = cdsit_contas_receber_;
        const double pago = valor_campo(it, "VALOR_PAGO");
        // With 90.00 paid and a discount of 10.00 the base is 100.00, so changing the discount to
        // 20.00 yields 80.00 and not 70.00. While no amount is there, the open balance serves as
        // the base.
        return pago > 0 ? pago + valor_campo(it, "DESCONTO_CONCEDIDO")
                        : valor_campo(cdscontas_receber_, "SALDO");
    }

    void desconto(const db::Field& f, const QString& texto) {
        if (!ui::numeroDaCelula(f, texto, 2).alterado) {
            return;
        }
        const auto d = le_valor_digitado(texto);
        if (!d) {
            return;
        }
        auto& it = cdsit_contas_receber_;
        // Read before the assignments below, because it is computed from the two columns they
        // overwrite.
        const double base = baseDesconto();
        const double desconto = arredonda_valor(*d);
        it.fieldByName("DESCONTO_CONCEDIDO") = desconto;
        it.fieldByName("VALOR_PAGO") = arredonda_valor(base - desconto);
        // The discount was typed as an amount, so a percentage left from before would no longer
        // match it.
        it.fieldByName("PERCENTUAL_DESCONTO_CONCEDIDO") = 0.0;
    }

    // Both the discount and the amount in cents, as the statement posts them.
    void percentualDesconto(const db::Field& f, const QString& texto) {
        if (!ui::numeroDaCelula(f, texto, 2).alterado) {
            return;
        }
        const auto p = le_valor_digitado(texto);
        if (!p) {
            return;
        }
        auto& it = cdsit_contas_receber_;
        const double base = baseDesconto();
        // The discount is rounded first and the amount is what remains, so the two still add up to
        // the base: 3.5 percent of 99.90 is 3.4965, stored as 3.50, leaving 96.40.
        const double desconto = arredonda_valor(*p / 100 * base);
        it.fieldByName("PERCENTUAL_DESCONTO_CONCEDIDO") = *p;
        it.fieldByName("DESCONTO_CONCEDIDO") = desconto;
        it.fieldByName("VALOR_PAGO") = arredonda_valor(base - desconto);
    }

    // `escolhida`: picked in the lookup, which lists no blocked account.
    void conta(const QString& texto, bool escolhida = false) {
        auto& it = cdsit_contas_receber_;
        const auto c = le_cadastro(kSqlConta, texto.trimmed().toInt());
        // Kind "2" marks an account closed to entries from other tills. A typed code is checked
        // against it; one picked in the lookup is not.
        const bool bloqueada = c && c->tipo == QLatin1String("2") && !escolhida;
        // An unknown and a blocked account both empty the code and the description, so the row
        // cannot be posted until another one is given. Only the blocked one gets a message here.
        if (!c || bloqueada) {
            it.fieldByName("CONTA").clear();
            it.fieldByName("DESCRICAO_CONTA").clear();
            // The account sets the fee just for boleto instalments; on others the fee belongs to
            // the payment form and must not be wiped here.
            if (boleto()) {
                it.fieldByName("TARIFA_RECEBER").clear();
            }
            if (bloqueada) {
                mostra_mensagem(kContaBloqueada);
            }
            return;
        }
        it.fieldByName("CONTA") = c->codigo;
        it.fieldByName("DESCRICAO_CONTA") = c->descricao;
        if (boleto()) {
            it.fieldByName("TARIFA_RECEBER") = arredonda_valor(c->tarifa);
        }
    }

    // The lookup of the account (blocked ones left out) or of the payment form, searched by the
    // row's description; the code picked is applied as a typed one.
    void consultaColuna(bool conta_coluna) {
        auto& it = cdsit_contas_receber_;
        // Applying the chosen code writes into the row, which requires edit state. A row being
        // inserted or edited already is left as it is.
        if (it.state() == db::ClientDataSet::State::Browse) {
            it.edit();
        }
        // The lookup windows talk through globals: texto_retorno carries the text to search for,
        // and codigo_retorno brings back the chosen code.
        texto_retorno =
            it.fieldByName(conta_coluna ? "DESCRICAO_CONTA" : "DESCRICAO_FORMA_PAGAMENTO")
                .asString();
        // Set to zero beforehand, so closing the lookup without a choice is not mistaken for an
        // earlier result.
        codigo_retorno = 0;
        filtro_relatorio =
            conta_coluna ? QStringLiteral(" AND BLOQUEIA_LANC_OUTROS_CAIXAS <> 2") : QString();
        abre_tela_ou_avisa(conta_coluna ? QStringLiteral("frmcons_conta")
                                        : QStringLiteral("frmcons_forma_pagamento"),
                           conta_coluna ? QStringLiteral("Consulta das Contas")
                                        : QStringLiteral("Consulta das Formas de Pagamento"),
                           this);
        titulo_tela_atual = windowTitle();
        // Emptied right after use, otherwise the account condition would still stand when the next
        // window reads this global.
        filtro_relatorio.clear();
        if (codigo_retorno > 0) {
            conta_coluna ? conta(QString::number(codigo_retorno), true)
                         : formaPagamento(QString::number(codigo_retorno));
        }
        dbit_contas_receber_->setFocus();
    }

    // Opens the registration screen without taking anything back; the code still has to be typed
    // or looked up afterwards.
    void cadastroColuna(bool conta_coluna) {
        abre_tela_ou_avisa(conta_coluna ? QStringLiteral("frmcad_conta")
                                        : QStringLiteral("frmcad_forma_pagamento"),
                           conta_coluna ? QStringLiteral("Cadastro das Contas")
                                        : QStringLiteral("Cadastro das Formas de Pagamento"),
                           this);
        titulo_tela_atual = windowTitle();
        dbit_contas_receber_->setFocus();
    }

    // The counterpart of conta(): it stores code and description together and looks after the fee
    // when the instalment has no boleto.
    void formaPagamento(const QString& texto) {
        auto& it = cdsit_contas_receber_;
        const auto f = le_cadastro(kSqlFormaPagamento, texto.trimmed().toInt());
        // An unknown form leaves the column empty, which antesGravarPagamento later refuses. The
        // fee is kept on a boleto instalment, where it came from the account.
        if (!f) {
            it.fieldByName("FORMA_PAGAMENTO").clear();
            it.fieldByName("DESCRICAO_FORMA_PAGAMENTO").clear();
            if (!boleto()) {
                it.fieldByName("TARIFA_RECEBER").clear();
            }
            return;
        }
        it.fieldByName("FORMA_PAGAMENTO") = f->codigo;
        it.fieldByName("DESCRICAO_FORMA_PAGAMENTO") = f->descricao;
        tarifaForma();
    }

    // A boleto instalment carries the bank's fixed fee; any other the form's percentage, in cents.
    void tarifaForma() {
        auto& it = cdsit_contas_receber_;
        // conta() has already set the fee of a boleto, and without a form there is no percentage
        // to apply.
        if (boleto() || it.fieldByName("FORMA_PAGAMENTO").isNull()) {
            return;
        }
        // A form with 2.5 percent on 200.00 paid gives a fee of 5.00. If the form is no longer
        // found, the fee stays as it was.
        if (const auto f =
                le_cadastro(kSqlFormaPagamento, it.fieldByName("FORMA_PAGAMENTO").asInteger())) {
            it.fieldByName("TARIFA_RECEBER") =
                arredonda_valor(f->tarifa / 100 * valor_campo(it, "VALOR_PAGO"));
        }
    }

    // Last gate before a row counts. None of the refusals below returns by itself: each relies on
    // mostra_mensagem, called with true, to abandon the post.
    void antesGravarPagamento(db::ClientDataSet& it) {
        // The receipt number is written into a row that was posted before. Running the checks, the
        // interest question and the LAST_ handover again for it would be wrong.
        if (marcando_comprovante_) {
            return;
        }
        if (valor_campo(it, "CHEQUE_RECEBIDO") > 0) {
            mostra_mensagem(kPagoComCheque, true);
        }
        if (!it.fieldByName("DATA_PAGAMENTO").asDate().isValid()) {
            mostra_mensagem(
                QStringLiteral(
                    "Data do Pagamento do Título não Informado ou Inválido. Verifique..."),
                true);
        }
        // Either of the two is enough: a row that settles the title by discount alone has no
        // amount and is still accepted.
        if (!(valor_campo(it, "VALOR_PAGO") > 0) && !(valor_campo(it, "DESCONTO_CONCEDIDO") > 0)) {
            mostra_mensagem(
                QStringLiteral("Valor Pago do Título não Informado ou Inválido. Verifique..."),
                true);
        }
        // The code is looked up once more because it need not have passed through conta():
        // novoPagamento writes the till's account directly into the row.
        if (it.fieldByName("CONTA").isNull() ||
            !le_cadastro(kSqlConta, it.fieldByName("CONTA").asInteger())) {
            mostra_mensagem(QStringLiteral("Conta do Título não Informado. Verifique..."), true);
        }
        if (it.fieldByName("FORMA_PAGAMENTO").isNull() ||
            !le_cadastro(kSqlFormaPagamento, it.fieldByName("FORMA_PAGAMENTO").asInteger())) {
            mostra_mensagem(
                QStringLiteral("Forma de Pagamento do Título não Informado. Verifique..."), true);
        }
        auto& h = cdscontas_receber_;
        const int dias = dias_juros_baixa(h.fieldByName("VENCIMENTO").asDate(),
                                          h.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate(),
                                          it.fieldByName("DATA_PAGAMENTO").asDate(), tolerancia_);
        // Interest due on the open balance up to the payment date, less what the row already
        // charges. Negative or zero means nothing is missing and no question is asked.
        const double extra =
            arredonda_valor(juros_dias(dias, taxa_, valor_campo(h, "SALDO")) - valor_campo(it, "JUROS_PAGO"));
        if (extra > 0 &&
            mostra_confirmacao(QStringLiteral("Existe um Débito de Juros no Valor de ") +
                               ui::formataNumero(extra, QStringLiteral(",0.00")) +
                               QStringLiteral(" reais. Desejas Cobrar os Juros do Cliente ?"))) {
            // Accepting raises the interest but not the amount paid, so the difference stays open
            // on the title. Balance 100.00, paid 100.00, interest 5.00 accepted: the new balance
            // is 100.00 - 100.00 + 5.00 = 5.00.
            it.fieldByName("JUROS_PAGO") = arredonda_valor(valor_campo(it, "JUROS_PAGO") + extra);
        }
        // Keeps the figures of the last post for depoisGravarPagamento. They must be taken before
        // the LAST_ columns are overwritten just below, or the difference would come out as zero.
        anterior_valor_ = valor_campo(it, "LAST_VALOR_PAGO");
        anterior_juros_ = valor_campo(it, "LAST_JUROS_PAGO");
        anterior_desconto_ = valor_campo(it, "LAST_DESCONTO_CONCEDIDO");
        // From now on the LAST_ columns hold what the balance is about to include, so a later edit
        // of the same row moves the balance by the difference alone.
        it.fieldByName("LAST_VALOR_PAGO") = valor_campo(it, "VALOR_PAGO");
        it.fieldByName("LAST_JUROS_PAGO") = valor_campo(it, "JUROS_PAGO");
        it.fieldByName("LAST_DESCONTO_CONCEDIDO") = valor_campo(it, "DESCONTO_CONCEDIDO");
        // Marks the row as posted: from here dataPagamento refuses a new date and valorPago uses
        // the ceiling instead of the balance.
        it.fieldByName("LAST_DATA_PAGAMENTO") = it.fieldByName("DATA_PAGAMENTO").value();
        if (it.state() == db::ClientDataSet::State::Insert &&
            usa_impressora_fiscal == QLatin1String("Sim")) {
            // Only a new payment asks for a fiscal receipt; editing a stored one does not. The
            // flag waits until btngravarClick prints.
            recibo_pendente_ = true;
        }
        if (dm->qryusuario_sistema.active() && !dm->qryusuario_sistema.isEmpty()) {
            it.fieldByName("USUARIO_SISTEMA") =
                dm->qryusuario_sistema.fieldByName("CADASTRO").value();
            it.fieldByName("NOME_USUARIO") = dm->qryusuario_sistema.fieldByName("NOME").value();
        }
    }

    void depoisGravarPagamento(db::ClientDataSet& it) {
        if (marcando_comprovante_) {
            return;
        }
        auto& h = cdscontas_receber_;
        // The change against what the balance already holds: a row posted at 100.00 and posted
        // again at 120.00 counts 20.00. For a new row the earlier figures are zero and the whole
        // amount counts.
        const double pago = valor_campo(it, "VALOR_PAGO") - anterior_valor_;
        const double desconto = valor_campo(it, "DESCONTO_CONCEDIDO") - anterior_desconto_;
        const double juros = valor_campo(it, "JUROS_PAGO") - anterior_juros_;
        if (pago == 0 && desconto == 0 && juros == 0) {
            // A stored row posted as it was moves nothing: the balance stays as stored.
            anterior_valor_ = anterior_juros_ = anterior_desconto_ = 0;
            mostraTotais();
            return;
        }
        // Interest is part of the amount paid but does not reduce the title, so it is added back:
        // balance 100.00, paid 105.00 with 5.00 interest, leaves 0.00.
        const double liquido = arredonda_valor(valor_campo(h, "SALDO") - pago - desconto + juros);
        const QDate data = it.fieldByName("DATA_PAGAMENTO").asDate();
        // The day's total takes in payments dated today, again by difference, so editing a row
        // does not count it twice. It needs anterior_valor_ before the reset below.
        if (data == relogio().date()) {
            total_pago_dia += valor_campo(it, "VALOR_PAGO") - anterior_valor_;
        }
        anterior_valor_ = anterior_juros_ = anterior_desconto_ = 0;
        gravaCabecalho(liquido);
    }


    // Both posting and reversing write the new balance through here, so the header and the boxes
    // on the screen change together.
    void gravaCabecalho(double liquido) {
        poe_saldo_titulo(cdscontas_receber_, cdsit_contas_receber_, liquido);
        mostraTotais();
    }

    // --- actions -------------------------------------------------------------------------------
    void btnestornarClick() {
        auto& it = cdsit_contas_receber_;
        // A row still being typed is dropped first, so what follows acts on a payment that was
        // really posted.
        if (it.state() != db::ClientDataSet::State::Browse) {
            it.cancel();
        }
        if (it.isEmpty()) {
            mostra_mensagem(QStringLiteral(
                "Não Existem Pagamentos do Título a serem Estornados. Verifique..."));
            btnlimparClick();
            return;
        }
        if (empresa_texto("CONTROLA_FLUXO_CAIXA") == QLatin1String("2") &&
            !it.fieldByName("FORMA_PAGAMENTO").isNull()) {
            const auto f =
                le_cadastro(kSqlFormaPagamento, it.fieldByName("FORMA_PAGAMENTO").asInteger());
            // For information: the user learns that the account will be charged back, and the
            // confirmation below still decides.
            if (f && f->tipo == QLatin1String("Financeiro")) {
                mostra_mensagem(
                    QStringLiteral(
                        "Excluíndo o Pagamento do Título do Cliente, o sistema irá estornar na "
                        "conta corrente \r") +
                    it.fieldByName("DESCRICAO_CONTA").asString() + QStringLiteral(" no valor de ") +
                    ui::formataNumero(valor_campo(it, "VALOR_PAGO"), QStringLiteral(",0.00")) +
                    QStringLiteral(" reais."));
            }
        }
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Excluir o Pagamento do Título do Cliente ?"))) {
            dbit_contas_receber_->setFocus();
            return;
        }
        // A payment made by cheque is undone by reversing the cheque, not from this window.
        if (valor_campo(it, "CHEQUE_RECEBIDO") > 0) {
            mostra_mensagem(QStringLiteral(
                "A Parcela do Cliente foi Pago com Cheque(s)\r\rPara Estornar o Pagamento do "
                "Título, é Necessário efetuar o Estorno dos Cheques"));
            dbit_contas_receber_->setFocus();
            return;
        }
        auto& h = cdscontas_receber_;
        const double pago = valor_campo(it, "VALOR_PAGO");
        // The reverse of the sum in depoisGravarPagamento: balance 0.00, paid 105.00, interest
        // 5.00 brings back 100.00. Everything needed from the row is read before deleteRecord,
        // which moves to another row.
        const double liquido = arredonda_valor(
            valor_campo(h, "SALDO") + pago + valor_campo(it, "DESCONTO_CONCEDIDO") - valor_campo(it, "JUROS_PAGO"));
        if (it.fieldByName("DATA_PAGAMENTO").asDate() == relogio().date()) {
            total_pago_dia -= pago;
        }
        if (!it.fieldByName("COMPROVANTE_NUMERO").isNull() &&
            it.fieldByName("COMPROVANTE_NUMERO").asInteger() > 0) {
            // Just remembered at this point; the till's record is corrected in the save's
            // transaction. Clearing the window forgets it again.
            estornos_.push_back({it.fieldByName("COMPROVANTE_CAIXA").asString(),
                                 it.fieldByName("COMPROVANTE_ANO").asInteger(),
                                 it.fieldByName("COMPROVANTE_NUMERO").asInteger(), pago});
        }
        it.deleteRecord();
        // With the last payment gone the title is open in full, so its own value is used instead
        // of a sum that could carry rounding from earlier rows.
        if (it.isEmpty()) {
            gravaCabecalho(valor_campo(h, "VALOR"));
        } else {
            gravaCabecalho(liquido);
        }
        dbit_contas_receber_->setFocus();
    }

    // Returns to the state after loading. Besides the button, it is called on showing, on leaving
    // with pending changes, after a reload and when there is nothing to reverse.
    void btnlimparClick() {
        recibo_pendente_ = false;
        auto& it = cdsit_contas_receber_;
        desfaz_baixa(it, cdscontas_receber_);
        // The receipts of reversed payments are given back only at the save.
        estornos_.clear();
        mostraTotais();
        if (!somente_leitura_) {
            // Appending triggers novoPagamento, which reads the balance, so it must come after the
            // undo has restored the header.
            it.append();
            grade_->vaiParaColuna(kData);
        }
        dbit_contas_receber_->setFocus();
    }

    bool alterado() {
        return baixa_alterada(this, *modelo_, cdsit_contas_receber_, cdscontas_receber_);
    }

    void btngravarClick() {
        // Text still in an open editor is taken over first; otherwise the last thing typed would
        // be missing from the save.
        confirma_digitado(this);
        auto& it = cdsit_contas_receber_;
        auto& h = cdscontas_receber_;
        // Posts the row in progress, which runs the checks and moves the balance. recibo_pendente_
        // and the SALDO read by retiradaSpc are right only after this.
        posta_baixa_digitada(*modelo_, it, h);
        // The row the receipt is for: the last one taken.
        std::optional<std::tuple<int, double, double, double>> recibo;
        if (!it.isEmpty()) {
            db::ClientDataSet clone;
            // A clone shares the rows but has a cursor of its own, so searching it does not move
            // the grid or fire the window's events.
            clone.cloneCursor(it);
            for (clone.first(); !clone.eof(); clone.next()) {
                // Each match replaces the one before, which leaves the last new row. With
                // reversals or header changes alone nothing is found and no receipt is printed.
                if (clone.updateStatus() == db::UpdateStatus::Inserted) {
                    recibo = std::make_tuple(clone.fieldByName("FORMA_PAGAMENTO").asInteger(),
                                             valor_campo(clone, "VALOR_PAGO"), valor_campo(clone, "JUROS_PAGO"),
                                             valor_campo(clone, "DESCONTO_CONCEDIDO"));
                }
            }
        }
        // The receipt is printed before the save; a printer that does not answer saves nothing.
        const bool nao_fiscal = recibo && recibo_pendente_ && emite_comprovante_nao_fiscal_caixa();
        if (nao_fiscal && !imprimeComprovanteNaoFiscal(*recibo)) {
            dbit_contas_receber_->setFocus();
            return;
        }
        // Asked before the save because the answer is written into the header. No value means the
        // user gave no date, and the save is called off with everything still pending.
        const std::optional<bool> spc = retiradaSpc();
        if (!spc) {
            return;
        }
        conflito_ = false;
        bool gravou = false;
        // Collected before the save, while the new payments can still be told apart from stored
        // ones; used for the notice after it.
        const auto formas = formas_inseridas(it, "CHEQUE_RECEBIDO");
        // A failed save puts this copy back, since the list is emptied on the way in.
        const std::vector<RegistroHash> hashAntes = registros_hash;
        EtapasGravacao etapas;
        // Step 0 comes before the first row is written. The balance is checked and locked there,
        // so nothing has been applied when the check refuses.
        etapas.antesAplicar = [this](std::size_t i) {
            if (i == 0) {
                registros_hash.clear();
                confereSaldoCarregado();
            }
        };
        // The receipts of reversed payments get their amounts back in the same transaction, so a
        // refused save leaves them as they were.
        etapas.antesConfirmar = [this] {
            for (const CupomEstornado& c : estornos_) {
                subtrai_valor_recebido_cupom(dm->Firebird.defaultTransaction(), c.caixa, c.ano, c.numero, c.valor);
            }
        };
        // A single attempt: repeating would meet the same changed title, so a conflict goes
        // straight to the message and the reload.
        RepeticaoGravacao uma;
        uma.tentativas = 1;
        try {
            gravou = salva_alteracoes(dm->Firebird, {&it, &h}, uma, etapas);
        } catch (const SaldoAlterado&) {
            conflito_ = true;
        } catch (const db::Error& e) {
            // Another workstation holding the title is treated like one that already changed it.
            // Any other database error is shown and the pending changes remain for a new try.
            if (e.isLockConflict()) {
                conflito_ = true;
            } else {
                mostra_erro(e);
            }
        }
        if (!gravou) {
            registros_hash = hashAntes;
        }
        // Reached in three ways: the balance check failed, the title was locked, or the reconcile
        // handler noted an update conflict.
        if (conflito_) {
            // The reload drops the row the receipt was printed for: the till's record of it no
            // longer stands for money received.
            if (recibo_impresso_) {
                subtrai_valor_recebido_cupom(recibo_impresso_->caixa, recibo_impresso_->ano,
                                             recibo_impresso_->numero, recibo_impresso_->valor);
                recibo_impresso_.reset();
            }
            mostra_mensagem(QStringLiteral(
                "O Título do Cliente foi Alterado por outro Usuário enquanto a Baixa era "
                "feita. Os Dados serão Recarregados. Verifique..."));
            // Discards the typed payment and shows the title as it is stored now, so the user
            // decides again from the real balance.
            recarrega();
            return;
        }
        if (!gravou) {
            return;  // told by the refused row's handler; every change stays pending
        }
        // The payment is stored, so its receipt now stands for money received and must not be
        // given back by a later conflict.
        recibo_impresso_.reset();
        estornos_.clear();
        if (!registros_hash.empty()) {
            grava_hash_registros(dm->Firebird);
        }
        baixa_gravada = true;
        if (formas) {
            avisa_baixa_sem_extrato(*formas);
        }
        // Leaves the saved title's key and last payment date in the login state, where the
        // printing below and the opener find them. data_pagamento also becomes the proposed date
        // the next time this window opens.
        documento_referencia = h.fieldByName("CAIXA").asString();
        tipo_documento = h.fieldByName("DOCUMENTO").asString();
        numero_documento = h.fieldByName("NUMERO").asInteger();
        serie_documento = h.fieldByName("SERIE").asString();
        parcela_titulo = h.fieldByName("PARCELA").asInteger();
        historico_titulo = h.fieldByName("REFERENCIA").asString();
        data_pagamento = h.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
        // The thermal receipt wherever the fiscal printer prints none.
        if (recibo && !emite_comprovante_nao_fiscal_caixa() && origem_dados == QLatin1String("Servidor") &&
            empresa_texto("UTILIZA_IMPRESSORA_TERMICA") == QLatin1String("2")) {
            imprimeComprovante(*recibo);
        }
        // The letter waits until the exit date is stored, so none is printed for a save that was
        // refused.
        if (*spc) {
            imprimeSaidaSpc();
        }
        // Set before closing, so no further question about pending changes comes up.
        fechando_ = true;
        accept();
    }

    // The bureau's exit letter of the instalment in the login state, under the liquidation code
    // chosen; none chosen, nothing is printed.
    void imprimeSaidaSpc() {
        // The option window returns the chosen code in texto_retorno, which stays set for the
        // print routine called below.
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_opcao_retirada_titulo_spc"),
                           QStringLiteral("Retirada do Título do SPC"), this);
        titulo_tela_atual = windowTitle();
        if (texto_retorno.trimmed().isEmpty()) {
            return;
        }
        cliente_selecionado = cdscontas_receber_.fieldByName("CLIENTE").asInteger();
        // A false result means the named print routine is not available; the payment is stored
        // either way and the user just gets a message.
        if (!aciona_impressao_dos("btnretirar_titulo_spc_por_cliente", this)) {
            mostra_mensagem(QStringLiteral("A função \"Retirar Título SPC por Cliente\" ainda não está disponível nesta "
                                           "versão do sistema."));
        }
        titulo_tela_atual = windowTitle();
    }

    // A paid title still at the credit bureau may be taken out with the save: the exit date and
    // whether to print it go into the header. Nothing when the date given is no date; else
    // whether the exit is to be printed.
    std::optional<bool> retiradaSpc() {
        auto& h = cdscontas_receber_;
        const auto vazio = [&h](const char* campo) {
            db::Field* f = h.findField(campo);
            return !f || f->isNull();
        };
        // The question comes up only for a title that entered the bureau, has not left it and has
        // no open balance. The typed payment is already posted, so SALDO includes it. Otherwise
        // the save goes on without a letter.
        if (vazio("DATA_ENTRADA_SPC") || !vazio("DATA_SAIDA_SPC") || valor_campo(h, "SALDO") > 0 ||
            !mostra_confirmacao(QStringLiteral("Desejas Retirar o Título ao SPC ?"))) {
            return false;
        }
        const auto data = pede_data_saida_spc(this);
        if (!data) {
            dbit_contas_receber_->setFocus();
            return std::nullopt;
        }
        const bool imprime =
            mostra_confirmacao(QStringLiteral("Desejas Imprimir o Título Retirado ao SPC ?"));
        // Stays pending in the header and is written by the same save as the payment, so the exit
        // date is not stored without it.
        h.edit();
        h.fieldByName("DATA_SAIDA_SPC") = *data;
        h.fieldByName("TITULO_IMPRESSO_SAIDA_SPC") =
            imprime ? QStringLiteral("2") : QStringLiteral("1");
        h.post();
        return imprime;
    }

    // Holds the title until the commit, and stops when another workstation changed its balance
    // since this window read it (its payment rows would otherwise both count).
    void confereSaldoCarregado() {
        // Runs in the default transaction, the one the reversed receipts are corrected in too,
        // because a lock taken in another would not protect the save.
        db::Statement st(dm->Firebird, kSqlSaldoTravado, &dm->Firebird.defaultTransaction());
        define_chave_titulo(st);
        st.execute();
        // oldValue is the balance as loaded. The current value already contains the pending
        // payments and would differ even if nobody else had touched the title.
        const db::Value carregado = cdscontas_receber_.fieldByName("SALDO").oldValue();
        const double antes = carregado.isNull() ? 0 : carregado.asDouble();
        // A missing row means the title was deleted meanwhile and counts as changed. The margin of
        // 0.004 lets floating point residue pass, while a difference of one cent is caught.
        if (!st.next() ||
            std::abs((st.field(0).isNull() ? 0 : st.field(0).asDouble()) - antes) > 0.004) {
            throw SaldoAlterado();
        }
    }

    // The fiscal printer's receipt of the row just taken; its till record is written into the
    // row, which the save then stores with the rest. False when the receipt could not be opened.
    bool imprimeComprovanteNaoFiscal(const std::tuple<int, double, double, double>& r) {
        auto& h = cdscontas_receber_;
        // Nothing has been stored or marked so far, so returning false leaves the payment pending
        // for another try.
        if (!abre_comprovante_nao_fiscal_repetindo(h.fieldByName("CNPJ_CPF_CLIENTE").asString(),
                                                   h.fieldByName("NOME_CLIENTE").asString(),
                                                   h.fieldByName("ENDERECO_CLIENTE").asString())) {
            return false;
        }
        const auto [forma, pago, juros, desconto] = r;
        // The first amount is what the payment takes off the title: 105.00 paid with 5.00 interest
        // gives 100.00, and so does 90.00 paid with a discount of 10.00.
        emite_comprovante_nao_fiscal_mantendo_chave(campo_frente_caixa("INDICE_CNF_CONTAS_RECEBER"),
                                                    forma, arredonda_valor(pago - juros + desconto),
                                                    pago, juros, desconto);
        // Printed once: a save that fails and is tried again does not print it a second time.
        recibo_pendente_ = false;
        // Without a till record there is no number to write into the row; returning true lets the
        // save go on.
        if (erro_impressora_fiscal || ultimo_comprovante_nao_fiscal.numero <= 0) {
            return true;
        }
        auto& it = cdsit_contas_receber_;
        // Searches from the end, so the first new row met is the same one btngravarClick chose as
        // the last inserted.
        for (it.last(); !it.bof(); it.prior()) {
            if (it.updateStatus() == db::UpdateStatus::Inserted) {
                // While this is set, the before and after post handlers return at once: the
                // balance is not moved again and no check or question is repeated.
                marcando_comprovante_ = true;
                it.edit();
                it.fieldByName("COMPROVANTE_CAIXA") = ultimo_comprovante_nao_fiscal.caixa;
                it.fieldByName("COMPROVANTE_ANO") = ultimo_comprovante_nao_fiscal.ano;
                it.fieldByName("COMPROVANTE_NUMERO") = ultimo_comprovante_nao_fiscal.numero;
                it.post();
                marcando_comprovante_ = false;
                // Kept until the save succeeds. If it ends in a conflict instead, btngravarClick
                // uses it to take the amount off the till's record again.
                recibo_impresso_ = CupomEstornado{ultimo_comprovante_nao_fiscal.caixa,
                                                  ultimo_comprovante_nao_fiscal.ano,
                                                  ultimo_comprovante_nao_fiscal.numero, pago};
                break;
            }
        }
        return true;
    }

    // The tuple holds form, amount paid, interest and discount in the order btngravarClick built
    // it, and the report function expects them in that order.
    void imprimeComprovante(const std::tuple<int, double, double, double>& r) {
        try {
            chama_dll_relatorios<imprime_comprovante_nao_fiscal_t>(
                "imprime_comprovante_nao_fiscal", cliente_selecionado, std::get<0>(r),
                std::get<1>(r), std::get<2>(r), std::get<3>(r));
        } catch (const std::exception&) {
            // The payment is stored; a receipt that did not print is printed again from the
            // options.
        }
    }

    void recarrega() {
        // An open edit is cancelled before the pending changes of the dataset are dropped, so both
        // datasets are clean when they are closed.
        for (db::ClientDataSet* ds : {&cdsit_contas_receber_, &cdscontas_receber_}) {
            if (ds->state() != db::ClientDataSet::State::Browse) {
                ds->cancel();
            }
            ds->cancelUpdates();
        }
        // These describe reversals that the reload has just undone.
        estornos_.clear();
        cdscontas_receber_.close();
        cdsit_contas_receber_.close();
        cdscheque_recebido_.close();
        cdsit_receber_ocorrencia_.close();
        abreTudo();
        // Reopening made new field objects, so the typing handlers are attached again before the
        // model reloads and a row is proposed.
        ligaCampos();
        modelo_->recarrega();
        btnlimparClick();
    }

    // Noted by montaTela while the boxes are created and used by ligaTela once the datasets are
    // open.
    struct Ligacao {
        QLineEdit* edit;
        std::string campo;
        QString formato;
    };

    // Each provider is declared ahead of the dataset that points to it. Members are destroyed in
    // reverse order, so a dataset goes before its provider.
    db::Provider dspcontas_receber_{dm->Firebird, "MOV_CONTAS_RECEBER"};
    db::ClientDataSet cdscontas_receber_;
    db::Provider dspit_contas_receber_{dm->Firebird, "MOV_IT_CONTAS_RECEBER"};
    db::ClientDataSet cdsit_contas_receber_;
    db::Provider dspcheque_recebido_{dm->Firebird, "MOV_CHEQUE_RECEBIDO"};
    db::ClientDataSet cdscheque_recebido_;
    db::Provider dspit_receber_ocorrencia_{dm->Firebird, "MOV_IT_RECEBER_OCORRENCIA"};
    db::ClientDataSet cdsit_receber_ocorrencia_;

    std::vector<Ligacao> ligacoes_;
    std::map<QLineEdit*, QLabel*> rotulos_;
    QLineEdit* edtobservacao_ = nullptr;
    QLineEdit* edtvalor_pago_ = nullptr;
    QLineEdit* edtjuros_pago_ = nullptr;
    QLineEdit* edtdescontos_ = nullptr;
    QLineEdit* edttaxa_juros_ = nullptr;
    QLineEdit* edtdias_atrazo_ = nullptr;
    QLineEdit* edtjuros_por_dia_ = nullptr;
    QLineEdit* edtjuros_atual_ = nullptr;
    QLineEdit* edtsaldo_atual_ = nullptr;
    QTableView* dbit_contas_receber_ = nullptr;
    QTableView* dbcheque_recebido_ = nullptr;
    QTableView* dbit_receber_ocorrencia_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnestornar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* grade_ = nullptr;

    // Rate, reference date and tolerance are set in the constructor and feed all interest
    // calculations of the window.
    double taxa_ = 0;
    QDate data_referencia_;
    int tolerancia_ = 0;
    // Set for a title tied to a renegotiation or a closing; it keeps new rows and the lookup keys
    // out.
    bool somente_leitura_ = false;
    // The till's account and cash form a fiscal-printer workstation settles with, when its till
    // says so.
    const std::optional<ContaCaixaBaixa> caixa_ = conta_caixa_baixa();
    bool agregados_ = false;
    // A new payment was posted and its fiscal receipt is still to be printed; cleared by printing
    // or by clearing the window.
    bool recibo_pendente_ = false;
    bool marcando_comprovante_ = false;
    std::optional<CupomEstornado> recibo_impresso_;  // printed for a row not saved yet
    // Set by the reconcile handler or by the save itself, and reset at the start of each save so
    // that an old conflict does not count again.
    bool conflito_ = false;
    bool fechando_ = false;
    // Handed from antesGravarPagamento to depoisGravarPagamento during one post and set back to
    // zero there; they have no meaning between posts.
    double anterior_valor_ = 0;
    double anterior_juros_ = 0;
    double anterior_desconto_ = 0;
    // Receipts of payments reversed since the last save, waiting for their amounts to be given
    // back; clearing, reloading and a stored save empty the list.
    std::vector<CupomEstornado> estornos_;
};

}  // namespace baixa_titulo

// Gives the screen registry a plain function to call, so the window class stays private to its own
// namespace.
std::unique_ptr<QDialog> cria_frmmov_contas_receber_baixa_titulo(QWidget* pai) {
    return std::make_unique<baixa_titulo::Tfrmmov_contas_receber_baixa_titulo>(pai);
}

// Has to run before the window can be opened by its name.
void registra_tela_baixa_titulo() {
    registerScreen(QString::fromLatin1(baixa_titulo::kTela), QStringLiteral("Baixa do Contas a Receber"),
                   cria_frmmov_contas_receber_baixa_titulo);
}

}  // namespace zx
