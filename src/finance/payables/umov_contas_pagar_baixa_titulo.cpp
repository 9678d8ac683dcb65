/*
 * Settles one payable instalment: payments are typed in or reversed in client datasets, and the
 * tables change only when the save runs. The instalment, its payments and their cheques are read
 * by the key found in the login state, and each posted or deleted payment recomputes the balance
 * shown. The save locks the instalment, numbers the new payments, applies both datasets and
 * rewrites the balance from the stored rows before the commit. When another workstation's payment
 * would make this one overpay, the save is given up and the data reloaded. On success the key, the
 * last payment date and a saved flag are left in the globals for the opener.
 */
#include "finance/payables/umov_contas_pagar_baixa_titulo.h"

#include "finance/payables/rotinas_pagar.h"
#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/baixa_parcela.h"

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/numero_editado.h"
#include "sales/botao_janela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>
#include <tuple>
#include <vector>

namespace zx::pagar {
// Named, so that the library's unity batches keep these local names apart from other windows'.
namespace baixa_pagar {

const QString kTela = QStringLiteral("frmmov_contas_pagar_baixa_titulo");
const QString kTelaPagar = QStringLiteral("frmmov_contas_pagar");

// The three procedures used here take the same six key parameters, so ChaveTitulo::aplica can fill
// each of them.
const char* const kSqlTitulo =
    R"sql(SELECT * FROM PRO_MOV_CONTAS_PAGAR('Select', :EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO,
  :SERIE, :PARCELA))sql";

// The columns are listed because the window depends on them: the LAST_ columns hold the amounts of
// the row's last post, and the two cheque columns block changing or reversing the row.
const char* const kSqlPagamentos =
    R"sql(SELECT P.EMPRESA, P.DOCUMENTO, P.FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA, P.SEQ,
       P.DATA_PAGAMENTO, P.VALOR_PAGO, P.JUROS_PAGO, P.DESCONTO_CONCEDIDO, P.CONTA, P.DESCRICAO_CONTA,
       P.FORMA_PAGAMENTO, P.DESCRICAO_FORMA_PAGAMENTO, P.CHEQUE_EMITIDO, P.CHEQUE_RECEBIDO,
       P.LAST_VALOR_PAGO, P.LAST_JUROS_PAGO, P.LAST_DESCONTO_CONCEDIDO
  FROM PRO_MOV_IT_CONTAS_PAGAR('Select', :EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO, :SERIE,
       :PARCELA, NULL, NULL) P)sql";

const char* const kSqlChequesRecebidos =
    R"sql(SELECT * FROM PRO_MOV_IT_CONTAS_PAGAR('Cheque Recebido', :EMPRESA, :DOCUMENTO,
  :FORNECEDOR, :NUMERO, :SERIE, :PARCELA, NULL, NULL))sql";

const char* const kSqlChequesEmitidos =
    R"sql(SELECT * FROM PRO_MOV_IT_CONTAS_PAGAR('Cheque Emitido', :EMPRESA, :DOCUMENTO,
  :FORNECEDOR, :NUMERO, :SERIE, :PARCELA, NULL, NULL))sql";

// The third column is a typed NULL only so that this query has the same shape as the payment
// form's and le_cadastro can read both by position.
const char* const kSqlConta =
    R"sql(SELECT CADASTRO, DESCRICAO, CAST(NULL AS VARCHAR(20)) FROM CAD_CONTA
 WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

const char* const kSqlFormaPagamento =
    R"sql(SELECT CADASTRO, DESCRICAO, TIPO_BAIXA FROM CAD_FORMA_PAGAMENTO
 WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

// Taken first in the save: a second workstation settling the same instalment waits here until
// this save ends, and then reads what it stored.
const std::string kSqlTravaTitulo = std::string("SELECT VALOR FROM MOV_CONTAS_PAGAR") + kChaveTituloPagar + " WITH LOCK";

// Without payments the sums still give one row, with NULL in every column, so the reader tests
// each column and not just the row. Interest is not summed because VALOR_PAGO already contains it.
const std::string kSqlSomaPagamentos =
    std::string("SELECT SUM(VALOR_PAGO), SUM(DESCONTO_CONCEDIDO), MAX(DATA_PAGAMENTO) FROM MOV_IT_CONTAS_PAGAR") +
    kChaveTituloPagar;

// Run as the last write of the save, over whatever balance the instalment's dataset carried, so
// that the stored balance follows from the stored payments and not from what one screen had read.
const std::string kSqlGravaSaldo =
    std::string("UPDATE MOV_CONTAS_PAGAR SET SALDO = :SALDO, SALDO_LIQUIDO = :SALDO_LIQUIDO, "
                "ULTIMA_DATA_PAGAMENTO = :ULTIMA_DATA_PAGAMENTO") +
    kChaveTituloPagar;

// Grid column positions. They must stay in the order of the defineColunas list in ligaTela, since
// the key handling, the column skipping and the decimal columns address the grid by these numbers.
enum Coluna {
    kSeq = 0,
    kData,
    kValorPago,
    kJuros,
    kDesconto,
    kConta,
    kDescricaoConta,
    kForma,
    kDescricaoForma
};

// The two cheque sentences have no ending because they are completed in two ways: with the refusal
// to change below, or with the advice in btnestornarClick to reverse the cheques first.
const QString kPagoComChequeEmitido =
    QStringLiteral("A Parcela do Fornecedor foi Pago com Cheque(s) Emitido(s)");
const QString kPagoComChequeCliente =
    QStringLiteral("A Parcela do Fornecedor foi Pago com Cheque(s) do Cliente");
const QString kImpossivelAlterar = QStringLiteral(". Impossível Alterar o Pagamento do Título...");

// The instalment the caller named, as the login state holds it.
struct ChaveTitulo {
    // The key is copied from the globals when the object is built. Windows opened from here use
    // the same globals for their own documents, so later steps use this copy and not the live
    // values.
    QString documento = tipo_documento;
    int fornecedor = fornecedor_selecionado;
    int numero = numero_documento;
    // Trimmed so that padding around the series does not become part of the key used in queries,
    // new rows and the values handed back.
    QString serie = serie_documento.trimmed();
    int parcela = parcela_titulo;

    // A template because providers and statements both take parameters by name; the SQL given must
    // name all six in this spelling.
    template <class P>
    void aplica(P& p) const {
        p.param("EMPRESA") = empresa_atual;
        p.param("DOCUMENTO") = documento;
        p.param("FORNECEDOR") = fornecedor;
        p.param("NUMERO") = numero;
        p.param("SERIE") = serie;
        p.param("PARCELA") = parcela;
    }
};

// One row of either register; tipo stays empty for an account.
struct Cadastro {
    int codigo = 0;
    QString descricao;
    QString tipo;  // TIPO_BAIXA of a payment form
};

// Looks a code up within the current company. An empty result means that the code does not exist
// there, which the callers treat as a cell to clear or a post to refuse.
std::optional<Cadastro> le_cadastro(const char* sql, int codigo) {
    db::Statement st(dm->Firebird, sql, dm->Firebird.openTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    Cadastro c;
    c.codigo = st.field(0).asInteger();
    c.descricao = st.field(1).isNull() ? QString() : st.field(1).asString();
    c.tipo = st.field(2).isNull() ? QString() : st.field(2).asString();
    return c;
}

QString moeda(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// The save would pay beyond what the instalment owes because of another workstation's payment.
struct PagoPorOutro {};

// The window keeps two levels of pending work: the row being typed, checked and posted by
// antesGravarPagamento, and the posted rows, which wait in the dataset until btngravarClick. Code
// that changes payments must end in recalculaTitulo, or the balance and the totals go stale.
class Tfrmmov_contas_pagar_baixa_titulo : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar_baixa_titulo(QWidget* pai) : ui::Janela(pai) {
        setObjectName(kTela);
        setWindowTitle(QStringLiteral("Baixa do Contas a Pagar"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        // The boxes and grids must exist before abreDados, which ends by binding them to the open
        // datasets.
        montaTela();
        inicia_barra_progresso(0, QStringLiteral("Comunicando com o Servidor. Aguarde..."), true);
        try {
            abreDados();
        } catch (...) {
            // Closed on failure too, otherwise the waiting bar would stay on the screen after the
            // window failed to open.
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
        // Lowered here and raised only after a successful save, so the opener can tell a stored
        // settlement from a window that was just closed.
        baixa_gravada = false;
        define_teclas_baixa(*this, cdscontas_pagar_, btngravar_, [this] { btngravarClick(); });
        connect(dbcheque_recebido_, &QTableView::doubleClicked, this, [this] {
            executa([this] {
                abreCheque(cdscheque_recebido_, "CHEQUE_RECEBIDO", "frmmov_cheque_recebido",
                           QStringLiteral("Cheques Recebidos"));
            });
        });
        connect(dbcheque_emitido_, &QTableView::doubleClicked, this, [this] {
            executa([this] {
                abreCheque(cdscheque_emitido_, "CHEQUE_EMITIDO", "frmmov_cheque_emitido",
                           QStringLiteral("Cheques Emitidos"));
            });
        });
        // The rights are checked first because FormShow enables the save and reversal buttons from
        // the flags for this screen.
        verificaAoMostrar(
            [this] { return verifica_privilegio_tela(dm->Firebird, kTela, windowTitle()); },
            [this] { FormShow(); });
    }

    ~Tfrmmov_contas_pagar_baixa_titulo() override {
        // Hidden while its datasets still exist: hiding moves the focus, and a bound box that
        // takes it reads its field.
        hide();
        // History composed while applying rows but never stored with a save is dropped here, so
        // that it does not linger after the window is gone.
        descarta_historico_pendente();
    }

protected:
    // Leaving by "Sair" passes here as well, so every such exit asks before pending payments are
    // lost. A refusal leaves the window open with its changes intact.
    void reject() override {
        if (fechando_ || !alterado()) {
            ui::Janela::reject();
            return;
        }
        if (confirma_saida_baixa()) {
            // The changes are undone before closing. Undoing also proposes a new row, and
            // fechando_ keeps a further close request from asking about it.
            btnlimparClick();
            fechando_ = true;
            ui::Janela::reject();
        }
    }

private:
    // --- layout ---------------------------------------------------------------------------------
    QLineEdit* caixa(QGridLayout* g, int linha, int coluna, const char* nome,
                     const QString& rotulo) {
        auto* l = new QLabel(rotulo, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setMinimumWidth(90);
        l->setBuddy(e);
        g->addWidget(l, linha * 2, coluna);
        g->addWidget(e, linha * 2 + 1, coluna);
        return e;
    }

    void montaTela() {
        auto* corpo = new QVBoxLayout(this);
        auto* topo = new QGridLayout;
        corpo->addLayout(topo);
        // A box and its field are described once here; the loop below creates the box and queues
        // the binding, which ligaTela makes once the dataset is open. The moeda flag selects the
        // two-decimal format.
        const struct {
            const char* nome;
            const char* campo;
            const char* rotulo;
            int linha, coluna;
            bool moeda;
        } campos[] = {
            {"edtdocumento", "DOCUMENTO", "Doc.", 0, 0, false},
            {"edtnumero", "NUMERO", "Número", 0, 1, false},
            {"edtserie", "SERIE", "Série", 0, 2, false},
            {"edtparcela", "PARCELA", "Parc.", 0, 3, false},
            {"edtemissao", "EMISSAO", "Emissão", 0, 4, false},
            {"edtvencimento", "VENCIMENTO", "Vencimento", 0, 5, false},
            {"edtvalor", "VALOR", "Valor Título", 0, 6, true},
            {"edtsaldo", "SALDO", "Saldo", 0, 7, true},
            {"edtplano_contas", "PLANO_CONTAS", "Plano Contas", 1, 0, false},
            {"edtdescricao_plano_contas", "DESCRICAO_PLANO_CONTAS", "Descrição do Plano de Contas",
             1, 1, false},
            {"edtcentro_custo", "CENTRO_CUSTO", "Centro Custo", 1, 2, false},
            {"edtdescricao_centro_custo", "DESCRICAO_CENTRO_CUSTO", "Descrição do Centro de Custo",
             1, 3, false},
            {"edtinstrucao_cobranca", "INSTRUCAO_COBRANCA", "Inst. Cobrança", 1, 4, false},
            {"edtdescricao_instrucao_cobranca", "DESCRICAO_INSTRUCAO_COBRANCA",
             "Descrição da Instrução de Cobrança", 1, 5, false},
            {"edtreferencia", "REFERENCIA", "Referência", 2, 0, false},
        };
        for (const auto& c : campos) {
            QLineEdit* e = caixa(topo, c.linha, c.coluna, c.nome, QString::fromUtf8(c.rotulo));
            ligacoes_.push_back({e, c.campo, c.moeda ? QStringLiteral(",0.00") : QString()});
        }
        edtobservacao_ = caixa(topo, 2, 1, "edtobservacao", QStringLiteral("Observação"));
        // The remark is the one instalment field that can be typed in this window; it is therefore
        // bound apart from the read-only list in ligaTela.
        edtobservacao_->setReadOnly(false);
        // These three boxes are not bound to fields: mostraTotais fills them from the aggregates.
        edtvalor_pago_ = caixa(topo, 3, 0, "edtvalor_pago", QStringLiteral("Valor Pago"));
        edtjuros_pago_ = caixa(topo, 3, 1, "edtjuros_pago", QStringLiteral("Juros Pago"));
        edtdescontos_ = caixa(topo, 3, 2, "edtdescontos", QStringLiteral("Descontos"));

        corpo->addWidget(new QLabel(QStringLiteral("Pagamento do Título"), this));
        dbit_contas_pagar_ = new QTableView(this);
        dbit_contas_pagar_->setObjectName(QStringLiteral("dbit_contas_pagar"));
        dbit_contas_pagar_->setMinimumSize(760, 160);
        corpo->addWidget(dbit_contas_pagar_);

        auto* abas = new QTabWidget(this);
        abas->setObjectName(QStringLiteral("pgccheques"));
        dbcheque_recebido_ = new QTableView(abas);
        dbcheque_recebido_->setObjectName(QStringLiteral("dbcheque_recebido"));
        dbcheque_emitido_ = new QTableView(abas);
        dbcheque_emitido_->setObjectName(QStringLiteral("dbcheque_emitido"));
        abas->addTab(dbcheque_recebido_, QStringLiteral(" Consulta do Cheque dos Clientes "));
        abas->addTab(dbcheque_emitido_, QStringLiteral(" Consulta dos Cheques Emitidos"));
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
    void abreDados() {
        dspcontas_pagar_.setSql(kSqlTitulo);
        chave_.aplica(dspcontas_pagar_);
        cdscontas_pagar_.setProvider(&dspcontas_pagar_);
        dspit_contas_pagar_.setSql(kSqlPagamentos);
        chave_.aplica(dspit_contas_pagar_);
        // Runs for each pending payment while the save applies it. The number is set before the
        // history is composed, so the audit entry carries the final SEQ. Example: the screen
        // proposed 3, another workstation has stored a 3 meanwhile, travaTitulo returned 3, and
        // this row is stored as 4.
        dspit_contas_pagar_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& r,
                                                        db::UpdateKind k, bool&) {
            if (k == db::UpdateKind::Insert) {
                // Numbered after what is stored now: another workstation may have paid meanwhile.
                r.setNewValue("SEQ", ++ultima_sequencia_);
            }
            // Payments taken and reversed are audited; a row changed in place is not.
            if (k != db::UpdateKind::Modify) {
                monta_historico_alteracoes(r);
                grava_historico_sistema(QStringLiteral("MOV_IT_CONTAS_PAGAR"),
                                        k == db::UpdateKind::Insert ? 1 : 2);
            }
        };
        cdsit_contas_pagar_.setProvider(&dspit_contas_pagar_);
        dspcheque_recebido_.setSql(kSqlChequesRecebidos);
        chave_.aplica(dspcheque_recebido_);
        cdscheque_recebido_.setProvider(&dspcheque_recebido_);
        dspcheque_emitido_.setSql(kSqlChequesEmitidos);
        chave_.aplica(dspcheque_emitido_);
        cdscheque_emitido_.setProvider(&dspcheque_emitido_);
        for (db::ClientDataSet* ds : {&cdscontas_pagar_, &cdsit_contas_pagar_}) {
            // Set only on the two datasets that are saved; a row that cannot be applied is shown
            // to the clerk and also written to the log under its table's name.
            ds->onReconcileError = [](db::ClientDataSet& d, const db::Error& e, db::UpdateKind) {
                mostra_erro(e);
                grava_log_erro_tabela(&d, QString::fromStdString(d.providerName()),
                                      QString::fromStdString(e.what()));
            };
        }
        abreTudo();
        // Set once, before the grid's model chains its own steps onto them.
        auto& it = cdsit_contas_pagar_;
        // These three drive a payment row: a new one gets its proposal, a post is checked first,
        // and a finished post updates the balance. Setting them again after ligaTela would cut off
        // the steps that the grid's model has chained.
        it.onNewRecord = [this](db::ClientDataSet& ds) { novoPagamento(ds); };
        it.beforePost = [this](db::ClientDataSet& ds) { antesGravarPagamento(ds); };
        it.afterPost = [this](db::ClientDataSet&) { recalculaTitulo(); };
        ligaTela();
    }

    // Opens the four datasets and sets what belongs to their fields. It is called again by
    // recarrega, so anything added here must bear being repeated.
    void abreTudo() {
        cdscontas_pagar_.open();
        cdsit_contas_pagar_.open();
        // The procedure's rows are written to the tables by their keys.
        for (db::ClientDataSet* ds : {&cdscontas_pagar_, &cdsit_contas_pagar_}) {
            for (const char* campo :
                 {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"}) {
                // The rows come from procedures, which carry no table key of their own, so the key
                // columns are marked by hand for the generated updates and deletes.
                ds->fieldByName(campo).setProviderFlags(db::pfInUpdate | db::pfInWhere |
                                                        db::pfInKey);
            }
        }
        // The other six key fields are equal in all payments of the instalment; SEQ is what limits
        // an update or a reversal to a single payment.
        cdsit_contas_pagar_.fieldByName("SEQ").setProviderFlags(db::pfInUpdate | db::pfInWhere |
                                                                db::pfInKey);
        // The aggregates outlive a close, so they are added at the first opening only; a second
        // pass would add the same names again.
        if (!agregados_) {
            cdsit_contas_pagar_.addAggregate("SEQUENCIA", "MAX(SEQ)");
            cdsit_contas_pagar_.addAggregate("TOTAL_VALOR_PAGO", "SUM(VALOR_PAGO)");
            cdsit_contas_pagar_.addAggregate("TOTAL_DESCONTO", "SUM(DESCONTO_CONCEDIDO)");
            cdsit_contas_pagar_.addAggregate("TOTAL_JUROS", "SUM(JUROS_PAGO)");
            agregados_ = true;
        }
        cdscheque_recebido_.open();
        cdscheque_emitido_.open();
        auto& it = cdsit_contas_pagar_;
        // Typed text goes through these handlers instead of straight into the field, which is how
        // one cell can fill another: the amount sets the interest, and a code sets its
        // description.
        it.fieldByName("DATA_PAGAMENTO").onSetText = [](db::Field& f, const QString& t) {
            dataPagamento(f, t);
        };
        it.fieldByName("VALOR_PAGO").onSetText = [this](db::Field& f, const QString& t) {
            valorPago(f, t);
        };
        it.fieldByName("DESCONTO_CONCEDIDO").onSetText = [this](db::Field& f, const QString& t) {
            desconto(f, t);
        };
        it.fieldByName("CONTA").onSetText = [this](db::Field&, const QString& t) { conta(t); };
        it.fieldByName("FORMA_PAGAMENTO").onSetText = [this](db::Field&, const QString& t) {
            formaPagamento(t);
        };
    }

    // Binds the instalment's boxes and the three grids. The datasets must already be open and
    // their events set, because the payment grid's model hooks itself onto those events.
    void ligaTela() {
        for (const auto& l : ligacoes_) {
            ui::ligaEdit(l.edit, cdscontas_pagar_, l.campo, {l.formato, {}, {}})
                ->defineSomenteLeitura(true);
        }
        ui::ligaEdit(edtobservacao_, cdscontas_pagar_, "OBSERVACAO");
        modelo_ = new ui::ModeloGrade(cdsit_contas_pagar_, dbit_contas_pagar_);
        const QString m = QStringLiteral(",0.00");
        // The entries marked true are not typed in: the number is proposed, the interest is
        // computed from the amount, and the descriptions follow from their codes.
        modelo_->defineColunas({{"SEQ", QStringLiteral("Seq."), {}, true},
                                {"DATA_PAGAMENTO", QStringLiteral("Data Pagto")},
                                {"VALOR_PAGO", QStringLiteral("Valor Pago"), m},
                                {"JUROS_PAGO", QStringLiteral("Juros"), m, true},
                                {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), m},
                                {"CONTA", QStringLiteral("Conta")},
                                {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta"), {}, true},
                                {"FORMA_PAGAMENTO", QStringLiteral("Código")},
                                {"DESCRICAO_FORMA_PAGAMENTO",
                                 QStringLiteral("Descrição da Forma de Pagamento"),
                                 {},
                                 true}});
        ui::ligaGrade(dbit_contas_pagar_, modelo_);
        grade_ = new ui::GradeItens(dbit_contas_pagar_, modelo_);
        // Moving into the grid does not start a payment; btnlimparClick appends the proposed row
        // itself.
        grade_->novaLinhaAoEntrar = false;
        grade_->colunasDecimais = {kValorPago, kDesconto};
        // Sends the cursor past columns that take no typing: from the number to the date, from the
        // interest to the discount, and from the account's description to the payment form. Other
        // columns stay as they are.
        grade_->saltoColuna = [](int c) {
            return c == kSeq              ? static_cast<int>(kData)
                   : c == kJuros          ? static_cast<int>(kDesconto)
                   : c == kDescricaoConta ? static_cast<int>(kForma)
                                          : c;
        };
        // Lets the grid recognise a proposed row that nobody has typed into, by the same test that
        // antesGravarPagamento uses to drop it.
        grade_->linhaIntocada = [this] { return !modelo_->linhaNovaAlterada(); };
        grade_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
            return teclaGrade(tecla, mods);
        };

        liga_grade_cheques_recebidos(cdscheque_recebido_, dbcheque_recebido_);
        auto* emitidos = new ui::ModeloGrade(cdscheque_emitido_, dbcheque_emitido_);
        emitidos->defineColunas(
            {{"SEQ", QStringLiteral("Seq"), {}, true},
             {"CHEQUE_EMITIDO", QStringLiteral("Número"), {}, true},
             {"CONTA", QStringLiteral("Conta"), {}, true},
             {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta Bancária"), {}, true},
             {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque"), {}, true},
             {"VENCIMENTO", QStringLiteral("Vencimento"), {}, true},
             {"VALOR", QStringLiteral("Valor"), m, true},
             {"DESTINATARIO", QStringLiteral("Razão Social / Nome do Destinatário"), {}, true},
             {"STATUS", QStringLiteral("Status"), {}, true}});
        ui::ligaGrade(dbcheque_emitido_, emitidos);
    }

    // True means the key has been dealt with and the grid must not act on it as well.
    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        // Delete is consumed even when reversal is disabled; otherwise the grid could handle the
        // key itself and bypass the right to reverse and the confirmation.
        if (tecla == Qt::Key_Delete && mods == Qt::NoModifier) {
            if (btnestornar_->isEnabled()) {
                btnestornarClick();
            }
            return true;
        }
        const int coluna = dbit_contas_pagar_->currentIndex().column();
        // F4 looks a code up and F3 opens its register, in the account and payment form columns
        // only; elsewhere both keys are left to the grid.
        if ((tecla == Qt::Key_F4 || tecla == Qt::Key_F3) && mods == Qt::NoModifier &&
            (coluna == kConta || coluna == kForma)) {
            tecla == Qt::Key_F4 ? consultaColuna(coluna == kConta)
                                : cadastroColuna(coluna == kConta);
            return true;
        }
        // A row without an amount has nothing more to type: on to "Gravar".
        auto& it = cdsit_contas_pagar_;
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier &&
            coluna == kValorPago && it.active() && !(valor_campo(it, "VALOR_PAGO") > 0)) {
            btngravar_->setFocus();
            return true;
        }
        return false;
    }

    // The cheque behind a cheque row; afterwards this instalment is the one in the login state
    // again, with the payables' rights.
    void abreCheque(db::ClientDataSet& ds, const char* campo, const char* tela,
                    const QString& titulo) {
        if (ds.isEmpty()) {
            return;
        }
        // The cheque window reads its document from the same globals, and other windows may be
        // opened from it, so the whole key is kept and not just the number replaced below.
        const auto chave = std::make_tuple(tipo_documento, fornecedor_selecionado, numero_documento,
                                           serie_documento, parcela_titulo);
        numero_documento = ds.fieldByName(campo).asInteger();
        abre_tela_ou_avisa(QString::fromLatin1(tela), titulo, this);
        std::tie(tipo_documento, fornecedor_selecionado, numero_documento, serie_documento,
                 parcela_titulo) = chave;
        // The rights and the title are global too, and the window just closed has put its own
        // there.
        carrega_privilegio_tela(dm->Firebird, kTelaPagar);
        titulo_tela_atual = windowTitle();
    }

    // --- opening --------------------------------------------------------------------------------
    void FormShow() {
        if (cdscontas_pagar_.isEmpty() || cdscontas_pagar_.fieldByName("NUMERO").isNull() ||
            cdscontas_pagar_.fieldByName("NUMERO").asInteger() < 1) {
            mostra_mensagem(QStringLiteral(
                "Título do Fornecedor Inexistente. Verifique se o mesmo não foi Excluído"));
            fechando_ = true;
            // Queued so that the window closes after the showing has finished; the base reject is
            // called because there is nothing here to confirm.
            QMetaObject::invokeMethod(
                this, [this] { ui::Janela::reject(); }, Qt::QueuedConnection);
            return;
        }
        btngravar_->setEnabled(permite_gravar_tela);
        btnestornar_->setEnabled(permite_excluir_tela);
        // Also serves as the starting state: it clears the counters, fills the totals and proposes
        // the first payment.
        btnlimparClick();
    }

    // The totals come from the dataset's aggregates, so this has to be called after any step that
    // changes posted rows.
    void mostraTotais() {
        auto& it = cdsit_contas_pagar_;
        edtvalor_pago_->setText(moeda(valor_agregado(it, "TOTAL_VALOR_PAGO")));
        edtjuros_pago_->setText(moeda(valor_agregado(it, "TOTAL_JUROS")));
        edtdescontos_->setText(moeda(valor_agregado(it, "TOTAL_DESCONTO")));
    }

    // --- a payment row ---------------------------------------------------------------------------
    void novoPagamento(db::ClientDataSet& ds) {
        ds.fieldByName("EMPRESA") = empresa_atual;
        ds.fieldByName("DOCUMENTO") = chave_.documento;
        ds.fieldByName("FORNECEDOR") = chave_.fornecedor;
        ds.fieldByName("NUMERO") = chave_.numero;
        ds.fieldByName("SERIE") = chave_.serie;
        ds.fieldByName("PARCELA") = chave_.parcela;
        const db::Value seq = ds.aggregateByName("SEQUENCIA").value();
        // Provisional, for display and order in the grid; the save replaces it. An instalment
        // without payments has a null maximum and starts at 1.
        ds.fieldByName("SEQ") = seq.isNull() ? 1 : seq.asInteger() + 1;
        ds.fieldByName("DATA_PAGAMENTO") = relogio().date();
        ds.fieldByName("VALOR_PAGO") = arredonda_valor(valor_campo(cdscontas_pagar_, "SALDO"));
        ds.fieldByName("JUROS_PAGO") = 0.0;
        ds.fieldByName("DESCONTO_CONCEDIDO") = 0.0;
    }

    // An unreadable date empties the field. The message appears only when the text has digits, so
    // clearing the cell, or leaving just the separators of a mask, passes silently until the post
    // demands a date.
    static void dataPagamento(db::Field& f, const QString& texto) {
        if (const auto d = ui::leData(texto.trimmed())) {
            f = *d;
            return;
        }
        f.clear();
        if (!extrai_somente_numeros(texto).isEmpty()) {
            mostra_mensagem(
                QStringLiteral("Data do Pagamento não informado ou inválido. Verifique...\r\r") +
                texto);
        }
    }

    // A cell left as it was changes nothing: the discount beside it stays too.
    void valorPago(const db::Field& f, const QString& texto) {
        if (!ui::numeroDaCelula(f, texto, 2).alterado) {
            return;
        }
        const auto v = le_valor_digitado(texto);
        if (!v) {
            return;
        }
        auto& it = cdsit_contas_pagar_;
        auto& h = cdscontas_pagar_;
        const double quantia = arredonda_valor(*v);
        it.fieldByName("VALOR_PAGO") = quantia;
        // Null only before the first post, so a row posted in this window but not yet saved
        // already takes the second path. For a new row the balance does not include it yet: with
        // 100.00 open, typing 110.00 gives 10.00 of interest, and typing 80.00 gives none.
        if (it.fieldByName("LAST_VALOR_PAGO").isNull()) {
            const double saldo = valor_campo(h, "SALDO");
            it.fieldByName("JUROS_PAGO") = quantia > saldo ? arredonda_valor(quantia - saldo) : 0.0;
            return;
        }
        // A stored row may pay up to what the other rows left open.
        const double anterior = valor_campo(it, "LAST_VALOR_PAGO") -
                                valor_campo(it, "LAST_JUROS_PAGO") +
                                valor_campo(it, "LAST_DESCONTO_CONCEDIDO");
        const double titulo = valor_campo(h, "VALOR");
        // Takes this row's own part out of the total before subtracting from the value. For a
        // title of 100.00 with totals of 70.00 paid, no interest and 30.00 from this row, the
        // ceiling is 100 - (70 - 30) = 60.00, so typing 65.00 gives 5.00 of interest. A row that
        // had settled the whole title gets the full value as its ceiling.
        const double teto = arredonda_valor(titulo - anterior) != 0
                                ? titulo - ((valor_agregado(it, "TOTAL_VALOR_PAGO") -
                                             valor_agregado(it, "TOTAL_JUROS")) -
                                            anterior)
                                : titulo;
        it.fieldByName("JUROS_PAGO") =
            quantia > arredonda_valor(teto) ? arredonda_valor(quantia - teto) : 0.0;
        // A new amount on a posted row drops the earlier discount, which then has to be typed
        // again if it still applies.
        it.fieldByName("DESCONTO_CONCEDIDO") = 0.0;
    }

    // Interest and discount exclude each other when the discount is typed: with interest in the
    // row the discount goes back to zero and the clerk is told.
    void desconto(const db::Field& f, const QString& texto) {
        if (!ui::numeroDaCelula(f, texto, 2).alterado) {
            return;
        }
        const auto d = le_valor_digitado(texto);
        if (!d) {
            return;
        }
        auto& it = cdsit_contas_pagar_;
        if (valor_campo(it, "JUROS_PAGO") > 0) {
            it.fieldByName("DESCONTO_CONCEDIDO") = 0.0;
            mostra_mensagem(QStringLiteral(
                "Impossível Lançar Juros e Desconto no mesmo Pagamento do Título. Verifique..."));
            return;
        }
        it.fieldByName("DESCONTO_CONCEDIDO") = arredonda_valor(*d);
    }

    // Shared by typing and by the lookup. Code and description change together, so an unknown code
    // empties both instead of leaving the old name beside it. Text that is not a number is
    // searched as code 0.
    void conta(const QString& texto) {
        auto& it = cdsit_contas_pagar_;
        if (const auto c = le_cadastro(kSqlConta, texto.trimmed().toInt())) {
            it.fieldByName("CONTA") = c->codigo;
            it.fieldByName("DESCRICAO_CONTA") = c->descricao;
        } else {
            it.fieldByName("CONTA").clear();
            it.fieldByName("DESCRICAO_CONTA").clear();
        }
    }

    // Works as conta does, for the payment form.
    void formaPagamento(const QString& texto) {
        auto& it = cdsit_contas_pagar_;
        if (const auto f = le_cadastro(kSqlFormaPagamento, texto.trimmed().toInt())) {
            it.fieldByName("FORMA_PAGAMENTO") = f->codigo;
            it.fieldByName("DESCRICAO_FORMA_PAGAMENTO") = f->descricao;
        } else {
            it.fieldByName("FORMA_PAGAMENTO").clear();
            it.fieldByName("DESCRICAO_FORMA_PAGAMENTO").clear();
        }
    }

    // The lookup of the account or of the payment form, searched by the row's description; the
    // code picked is applied as a typed one.
    void consultaColuna(bool conta_coluna) {
        auto& it = cdsit_contas_pagar_;
        // The row has to be in edit before a picked code can be assigned to it; a new or already
        // edited row is left in its state.
        if (it.state() == db::ClientDataSet::State::Browse) {
            it.edit();
        }
        texto_retorno =
            it.fieldByName(conta_coluna ? "DESCRICAO_CONTA" : "DESCRICAO_FORMA_PAGAMENTO")
                .asString();
        // Zeroed before opening, so that closing the lookup without a choice leaves the row's code
        // as it was instead of applying one from an earlier lookup.
        codigo_retorno = 0;
        if (conta_coluna) {
            // The account lookup shares this filter with other callers; it is emptied so that
            // nothing left there narrows the list.
            filtro_relatorio.clear();
        }
        abre_tela_ou_avisa(conta_coluna ? QStringLiteral("frmcons_conta")
                                        : QStringLiteral("frmcons_forma_pagamento"),
                           conta_coluna ? QStringLiteral("Consulta das Contas")
                                        : QStringLiteral("Consulta das Formas de Pagamento"),
                           this);
        titulo_tela_atual = windowTitle();
        carrega_privilegio_tela(dm->Firebird, kTelaPagar);
        if (codigo_retorno > 0) {
            conta_coluna ? conta(QString::number(codigo_retorno))
                         : formaPagamento(QString::number(codigo_retorno));
        }
        dbit_contas_pagar_->setFocus();
    }

    // Opens the register only; nothing is brought back into the row, so a code created there still
    // has to be typed or looked up.
    void cadastroColuna(bool conta_coluna) {
        abre_tela_ou_avisa(conta_coluna ? QStringLiteral("frmcad_conta")
                                        : QStringLiteral("frmcad_forma_pagamento"),
                           conta_coluna ? QStringLiteral("Cadastro das Contas")
                                        : QStringLiteral("Cadastro das Formas de Pagamento"),
                           this);
        titulo_tela_atual = windowTitle();
        carrega_privilegio_tela(dm->Firebird, kTelaPagar);
        dbit_contas_pagar_->setFocus();
    }

    // A refusal that throws the row's typing away.
    static void recusaLinha(db::ClientDataSet& it, const QString& mensagem) {
        it.cancel();
        mostra_mensagem(mensagem, true);
    }

    // Gatekeeper for every post. The order matters: the untouched proposal is dropped first,
    // because it has no account yet and would otherwise be refused with a message whenever the
    // clerk moved away from it.
    void antesGravarPagamento(db::ClientDataSet& it) {
        // Going to another row drops the proposed row when nothing was typed into it.
        if (it.state() == db::ClientDataSet::State::Insert && !modelo_->linhaNovaAlterada()) {
            it.cancel();
            // Cancelling alone does not stop the post that is under way; the exception does,
            // without a message.
            throw Abort();
        }
        // A payment made by cheque is tied to that cheque, so its row cannot be altered from this
        // side.
        if (valor_campo(it, "CHEQUE_EMITIDO") > 0) {
            recusaLinha(it, kPagoComChequeEmitido + kImpossivelAlterar);
        }
        if (valor_campo(it, "CHEQUE_RECEBIDO") > 0) {
            recusaLinha(it, kPagoComChequeCliente + kImpossivelAlterar);
        }
        if (!it.fieldByName("DATA_PAGAMENTO").asDate().isValid()) {
            recusaLinha(it,
                        QStringLiteral(
                            "Data do Pagamento do Título não Informado ou Inválido. Verifique..."));
        }
        // A payment made only of discount is no payment.
        if (!(valor_campo(it, "VALOR_PAGO") > 0)) {
            recusaLinha(
                it, QStringLiteral("Valor Pago do Título não Informado ou Inválido. Verifique..."));
        }
        // From here on the refusal keeps what was typed, unlike those above: only a code is
        // lacking and the clerk can complete the row. The code is read again because it may have
        // been deleted since it was entered.
        if (it.fieldByName("CONTA").isNull() ||
            !le_cadastro(kSqlConta, it.fieldByName("CONTA").asInteger())) {
            mostra_mensagem(QStringLiteral("Conta do Título não Informado. Verifique..."), true);
        }
        if (it.fieldByName("FORMA_PAGAMENTO").isNull() ||
            !le_cadastro(kSqlFormaPagamento, it.fieldByName("FORMA_PAGAMENTO").asInteger())) {
            mostra_mensagem(
                QStringLiteral("Forma de Pagamento do Título não Informado. Verifique..."), true);
        }
        // Remembered for the next edit: valorPago uses these to work out what the row had settled.
        // They must be set after the checks, so that a refused row keeps its former values.
        it.fieldByName("LAST_VALOR_PAGO") = valor_campo(it, "VALOR_PAGO");
        it.fieldByName("LAST_JUROS_PAGO") = valor_campo(it, "JUROS_PAGO");
        it.fieldByName("LAST_DESCONTO_CONCEDIDO") = valor_campo(it, "DESCONTO_CONCEDIDO");
        // Only a new payment asks for a receipt, not a change to an existing one; btngravarClick
        // prints it later.
        if (it.state() == db::ClientDataSet::State::Insert &&
            usa_impressora_fiscal == QLatin1String("Sim")) {
            recibo_pendente_ = true;
        }
    }

    // The balance from the title's value and every row: interest counts as paid, so a title paid
    // with interest ends with a negative net balance.
    void recalculaTitulo() {
        auto& it = cdsit_contas_pagar_;
        auto& h = cdscontas_pagar_;
        // For a title of 100.00, paying 95.00 with 5.00 of discount gives 0.00, while paying
        // 110.00, of which 10.00 is interest, gives -10.00.
        const double liquido =
            arredonda_valor(valor_campo(h, "VALOR") - valor_agregado(it, "TOTAL_VALOR_PAGO") -
                            valor_agregado(it, "TOTAL_DESCONTO"));
        poe_saldo_titulo(h, it, liquido);
        mostraTotais();
    }

    // --- actions -------------------------------------------------------------------------------
    void btnestornarClick() {
        auto& it = cdsit_contas_pagar_;
        // Drops the proposal or a half-made edit first, so that the reversal acts on a posted row
        // and an otherwise empty grid is recognised as empty.
        if (it.state() != db::ClientDataSet::State::Browse) {
            it.cancel();
        }
        if (it.isEmpty()) {
            mostra_mensagem(QStringLiteral(
                "Não Existem Pagamentos do Título a serem Estornados. Verifique..."));
            btnlimparClick();
            return;
        }
        // A notice only, given for payment forms of the "Financeiro" kind when the company has
        // this cash flow setting; the question below still decides.
        if (dm->qryempresa.fieldByName("CONTROLA_FLUXO_CAIXA").asString() == QLatin1String("2") &&
            !it.fieldByName("FORMA_PAGAMENTO").isNull()) {
            const auto f =
                le_cadastro(kSqlFormaPagamento, it.fieldByName("FORMA_PAGAMENTO").asInteger());
            if (f && f->tipo == QLatin1String("Financeiro")) {
                mostra_mensagem(
                    QStringLiteral(
                        "Excluíndo o Pagamento do Título do Fornecedor, o sistema irá estornar "
                        "na conta corrente \r") +
                    it.fieldByName("DESCRICAO_CONTA").asString() + QStringLiteral(" no valor de ") +
                    moeda(valor_campo(it, "VALOR_PAGO")) + QStringLiteral(" reais."));
            }
        }
        if (!mostra_confirmacao(QStringLiteral(
                "Desejas Realmente Excluir o Pagamento do Título do Fornecedor ?"))) {
            dbit_contas_pagar_->setFocus();
            return;
        }
        const QString cheques = QStringLiteral(
            "\r\rPara Estornar o Pagamento do Título, é Necessário efetuar o "
            "Estorno dos Cheques");
        // Only one of the two sentences is shown, the issued cheque first. The row stays until its
        // cheques have been reversed.
        if (valor_campo(it, "CHEQUE_EMITIDO") > 0 || valor_campo(it, "CHEQUE_RECEBIDO") > 0) {
            mostra_mensagem((valor_campo(it, "CHEQUE_EMITIDO") > 0 ? kPagoComChequeEmitido
                                                                   : kPagoComChequeCliente) +
                            cheques);
            dbit_contas_pagar_->setFocus();
            return;
        }
        // A payment added in this window and not yet saved simply disappears; only rows that came
        // from the database count as reversals in the message after the save.
        if (it.updateStatus() != db::UpdateStatus::Inserted) {
            ++estornos_;
            valor_estornado_ += valor_campo(it, "VALOR_PAGO");
        }
        it.deleteRecord();
        // Called directly because a deletion does not pass through afterPost.
        recalculaTitulo();
        dbit_contas_pagar_->setFocus();
    }

    // Returns to the state last read and proposes a payment. The undo has to come before append,
    // since novoPagamento takes its amount from the restored balance and its number from the
    // restored rows.
    void btnlimparClick() {
        recibo_pendente_ = false;
        estornos_ = 0;
        valor_estornado_ = 0;
        auto& it = cdsit_contas_pagar_;
        desfaz_baixa(it, cdscontas_pagar_);
        mostraTotais();
        it.append();
        grade_->vaiParaColuna(kData);
        dbit_contas_pagar_->setFocus();
    }

    bool alterado() {
        return baixa_alterada(this, *modelo_, cdsit_contas_pagar_, cdscontas_pagar_);
    }

    // Stores everything pending and closes the window. Up to the save itself each step can stop
    // with the changes still in the datasets, so the clerk can correct and press the button again.
    void btngravarClick() {
        // The button can be reached by a key with the cursor still in a box or cell, so the text
        // there is taken over before the row is posted.
        confirma_digitado(this);
        auto& it = cdsit_contas_pagar_;
        auto& h = cdscontas_pagar_;
        posta_baixa_digitada(*modelo_, it, h);
        // The receipt is printed before the save; a printer that does not answer saves nothing.
        if (recibo_pendente_ && emite_comprovante_nao_fiscal_caixa() &&
            !imprimeComprovanteNaoFiscal()) {
            dbit_contas_pagar_->setFocus();
            return;
        }
        // This and the text below are gathered before the save, because they look for rows marked
        // as inserted and a successful save clears that mark.
        const auto formas = formas_inseridas(it, "CHEQUE_EMITIDO");
        const QString gravado = textoGravado();
        // The balance written is the one the stored rows give inside the save, so a payment
        // another workstation stored meanwhile still counts.
        QDate ultima;
        EtapasGravacao etapas;
        // Index 0 is the step before the first dataset, the payments: the lock and the highest
        // number must be there before beforeUpdateRecord numbers a row.
        etapas.antesAplicar = [this](std::size_t i) {
            if (i == 0) {
                ultima_sequencia_ = travaTitulo();
            }
        };
        // Runs when both datasets have been applied but not committed, so its sums include this
        // save's own rows and an exception from it leaves nothing stored.
        etapas.antesConfirmar = [this, &ultima] { ultima = gravaSaldoArmazenado(); };
        bool gravou = false;
        try {
            gravou = salva_alteracoes(dm->Firebird, {&it, &h}, RepeticaoGravacao{}, etapas);
        } catch (const PagoPorOutro&) {
            mostra_mensagem(QStringLiteral("O Título do Fornecedor foi Alterado por outro Usuário enquanto a "
                                           "Baixa era feita. Os Dados serão Recarregados. Verifique..."));
            // The pending payment is discarded with the reload: it was entered against a balance
            // that no longer holds.
            recarrega();
            return;
        }
        if (!gravou) {
            return;  // told already; every change stays pending
        }
        baixa_gravada = true;
        if (!gravado.isEmpty()) {
            mostra_mensagem(gravado, false, kSegundosAviso);
        }
        if (formas) {
            avisa_baixa_sem_extrato(*formas);
        }
        // The opener finds its instalment by these globals, and windows opened meanwhile may have
        // left other values in them.
        tipo_documento = chave_.documento;
        fornecedor_selecionado = chave_.fornecedor;
        numero_documento = chave_.numero;
        serie_documento = chave_.serie;
        parcela_titulo = chave_.parcela;
        // The date comes from the stored rows, so it is invalid when the last payment was reversed
        // and can be later than the date just typed.
        data_pagamento = ultima;
        fechando_ = true;
        accept();
    }

    // What the save is about to store, for the word after it: the new payments, the reversed
    // ones; empty when it stores neither.
    QString textoGravado() {
        PagamentoGravado p;
        db::ClientDataSet linha;
        // A cloned cursor walks the same rows without moving the grid's current one.
        linha.cloneCursor(cdsit_contas_pagar_);
        for (linha.first(); !linha.eof(); linha.next()) {
            if (linha.updateStatus() != db::UpdateStatus::Inserted) {
                continue;
            }
            p.titulo(chave_.numero, chave_.parcela);
            p.pago += valor_campo(linha, "VALOR_PAGO");
            p.juros += valor_campo(linha, "JUROS_PAGO");
            p.desconto += valor_campo(linha, "DESCONTO_CONCEDIDO");
            p.destino(QStringLiteral("Conta %1 - %2")
                          .arg(linha.fieldByName("CONTA").asInteger())
                          .arg(linha.fieldByName("DESCRICAO_CONTA").asString()));
        }
        // Both parts can appear, on separate lines: one new payment and one reversal of 50.00 give
        // the payment's text followed by the line for one reversed payment of 50.00.
        QString t = p.titulos.isEmpty() ? QString() : p.texto();
        if (estornos_ > 0) {
            t += (t.isEmpty() ? QString() : QStringLiteral("\r")) +
                 QStringLiteral("Estorno Gravado com Sucesso: %1 Pagamento(s) do Título Nº %2/%3, R$ %4.")
                     .arg(estornos_)
                     .arg(chave_.numero)
                     .arg(chave_.parcela)
                     .arg(moeda(valor_estornado_));
        }
        return t;
    }

    // The fiscal printer's receipt of the row just taken, for the supplier. False when the
    // receipt could not be opened.
    bool imprimeComprovanteNaoFiscal() {
        db::ClientDataSet linha;
        linha.cloneCursor(cdsit_contas_pagar_);
        bool achou = false;
        // Searched from the end, since the payment just taken is normally the last row; only that
        // one gets a receipt even if several are new.
        for (linha.last(); !linha.bof(); linha.prior()) {
            if (linha.updateStatus() == db::UpdateStatus::Inserted) {
                achou = true;
                break;
            }
        }
        if (!achou) {
            return true;
        }
        auto& h = cdscontas_pagar_;
        cliente_selecionado = chave_.fornecedor;
        if (!abre_comprovante_nao_fiscal_repetindo(
                h.fieldByName("CNPJ_CPF_FORNECEDOR").asString(),
                h.fieldByName("NOME_FORNECEDOR").asString(),
                h.fieldByName("ENDERECO_FORNECEDOR").asString())) {
            return false;
        }
        const double pago = valor_campo(linha, "VALOR_PAGO");
        const double juros = valor_campo(linha, "JUROS_PAGO");
        const double desconto = valor_campo(linha, "DESCONTO_CONCEDIDO");
        emite_comprovante_nao_fiscal_mantendo_chave(
            campo_frente_caixa("INDICE_CNF_CONTAS_PAGAR"),
            linha.fieldByName("FORMA_PAGAMENTO").asInteger(),
            arredonda_valor(pago - juros + desconto), pago, juros, desconto);
        // Printed once: a save that fails and is tried again does not print it a second time.
        recibo_pendente_ = false;
        return true;
    }

    // Holds the instalment until the commit; the highest payment number stored.
    int travaTitulo() {
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        db::Statement trava(dm->Firebird, kSqlTravaTitulo, &tx);
        chave_.aplica(trava);
        trava.execute();
        // No row means that the instalment was deleted after this window read it. The message with
        // true has to end the save, as there is nothing to attach the payments to.
        if (!trava.next()) {
            mostra_mensagem(
                QStringLiteral(
                    "Título do Fornecedor Inexistente. Verifique se o mesmo não foi Excluído"),
                true);
        }
        // Read after the lock is held, so no other save that takes the same lock can add a payment
        // between this reading and the commit.
        return ultima_sequencia_pagamento_pagar([this](db::Statement& seq) { chave_.aplica(seq); }, &tx);
    }

    // SALDO, SALDO_LIQUIDO and the last date from the value and every stored row; that date.
    QDate gravaSaldoArmazenado() {
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        // The value is read again from the locked row, because it may have been changed since this
        // window opened.
        db::Statement valor(dm->Firebird, kSqlTravaTitulo, &tx);
        chave_.aplica(valor);
        valor.execute();
        const double titulo =
            valor.next() && !valor.field(0).isNull() ? valor.field(0).asDouble() : 0;
        db::Statement s(dm->Firebird, kSqlSomaPagamentos, &tx);
        chave_.aplica(s);
        s.execute();
        double pago = 0;
        double descontos = 0;
        QDate ultima;
        if (s.next()) {
            pago = s.field(0).isNull() ? 0 : s.field(0).asDouble();
            descontos = s.field(1).isNull() ? 0 : s.field(1).asDouble();
            ultima = s.field(2).isNull() ? QDate() : s.field(2).asDate();
        }
        const double liquido = arredonda_valor(titulo - pago - descontos);
        // Another workstation's payment stored meanwhile still counts; but when with it this
        // one pays beyond what the instalment owed (and beyond what the clerk meant to leave),
        // the supplier would get money he is not owed.
        const double pretendido = valor_campo(cdscontas_pagar_, "SALDO_LIQUIDO");
        // The margin is under half a cent, so rounding noise in the doubles is not taken for an
        // overpayment.
        if (liquido < -0.004 && liquido < arredonda_valor(pretendido) - 0.004) {
            throw PagoPorOutro{};
        }
        db::Statement up(dm->Firebird, kSqlGravaSaldo, &tx);
        chave_.aplica(up);
        // SALDO stops at zero, while SALDO_LIQUIDO keeps the negative part that interest leaves:
        // -10.00 is stored as 0.00 and -10.00.
        up.param("SALDO") = liquido < 0 ? 0.0 : liquido;
        up.param("SALDO_LIQUIDO") = liquido;
        // With every payment reversed there is no last date, and NULL replaces the one stored
        // before.
        up.param("ULTIMA_DATA_PAGAMENTO") = ultima.isValid() ? db::Value(ultima) : db::Value();
        up.execute();
        return ultima;
    }

    // The instalment and its rows as stored now, every pending change dropped, and a new row
    // proposed.
    void recarrega() {
        for (db::ClientDataSet* ds : {&cdsit_contas_pagar_, &cdscontas_pagar_}) {
            ds->cancelUpdates();
        }
        for (db::ClientDataSet* ds :
             {&cdscontas_pagar_, &cdsit_contas_pagar_, &cdscheque_recebido_, &cdscheque_emitido_}) {
            ds->close();
        }
        abreTudo();
        // The grid's model was built over the previous rows and must read the reopened dataset
        // before a new row is appended.
        modelo_->recarrega();
        btnlimparClick();
    }

    // Pairs a box with its field between montaTela, which creates the box, and ligaTela, which
    // binds it; formato is empty where the value is shown as it is.
    struct Ligacao {
        QLineEdit* edit;
        std::string campo;
        QString formato;
    };

    // Declared first and const: it is filled before the constructor's body runs and names the same
    // instalment for the whole life of the window.
    const ChaveTitulo chave_;
    // Each provider stands before the dataset that uses it. Members are destroyed in reverse
    // order, so the dataset goes first and never points to a provider that is already gone.
    db::Provider dspcontas_pagar_{dm->Firebird, "MOV_CONTAS_PAGAR"};
    db::ClientDataSet cdscontas_pagar_;
    db::Provider dspit_contas_pagar_{dm->Firebird, "MOV_IT_CONTAS_PAGAR"};
    db::ClientDataSet cdsit_contas_pagar_;
    db::Provider dspcheque_recebido_{dm->Firebird, "MOV_CHEQUE_RECEBIDO"};
    db::ClientDataSet cdscheque_recebido_;
    db::Provider dspcheque_emitido_{dm->Firebird, "MOV_CHEQUE_EMITIDO"};
    db::ClientDataSet cdscheque_emitido_;

    std::vector<Ligacao> ligacoes_;
    QLineEdit* edtobservacao_ = nullptr;
    QLineEdit* edtvalor_pago_ = nullptr;
    QLineEdit* edtjuros_pago_ = nullptr;
    QLineEdit* edtdescontos_ = nullptr;
    QTableView* dbit_contas_pagar_ = nullptr;
    QTableView* dbcheque_recebido_ = nullptr;
    QTableView* dbcheque_emitido_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnestornar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* grade_ = nullptr;

    bool agregados_ = false;
    // Raised when a new payment is posted with the fiscal printer in use; lowered by printing or
    // by clearing the window.
    bool recibo_pendente_ = false;
    // Stored payments reversed since the window was last cleared, and what they had paid.
    int estornos_ = 0;
    double valor_estornado_ = 0;
    // Set once the window is meant to close, so that reject does not ask about pending changes
    // again.
    bool fechando_ = false;
    // Highest payment number in the table, set under the lock at the start of a save and raised
    // for each row inserted; between saves it has no meaning.
    int ultima_sequencia_ = 0;
};

}  // namespace baixa_pagar

// The caller owns the dialog through the returned pointer, even when a parent is given.
std::unique_ptr<QDialog> cria_frmmov_contas_pagar_baixa_titulo(QWidget* pai) {
    return std::make_unique<baixa_pagar::Tfrmmov_contas_pagar_baixa_titulo>(pai);
}

// Has to run before anyone opens the window by its name; the name registered is the one also used
// for its rights.
void registra_tela_baixa_titulo_pagar() {
    registerScreen(baixa_pagar::kTela, QStringLiteral("Baixa do Contas a Pagar"),
                   cria_frmmov_contas_pagar_baixa_titulo);
}

}  // namespace zx::pagar
