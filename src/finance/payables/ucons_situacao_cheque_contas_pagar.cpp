// The cheque-situation gate of payable documents and instalments: it never writes; it lets a
// deletion through, or stays open on the cheques and payments that stop it.

#include "finance/payables/ucons_situacao_cheque_contas_pagar.h"

#include "platform/db/clientdataset.h"
#include "finance/payables/rotinas_pagar.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"
#include "sales/repasse_titulos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace zx {
namespace {

const QString kTituloGate = QStringLiteral("Consulta da Situação dos Cheques Emitidos");
// Compared as exact text with tipo_movimento_cheque, so it has to stay equal to the word the
// callers put there.
const char* const kParcela = "Parcela Contas Pagar";

// The second argument chooses what the procedure lists: "Cheques Vinculados" gives the cheques,
// "Pagamentos Vinculados" the payments.
constexpr const char* kSqlEmitidos =
    "SELECT * FROM PRO_SITUACAO_CHEQUE_EMITIDO(:EVENTO, :FILTRO, :EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO, "
    ":SERIE, :PARCELA)";
// The filter is a literal here, so this text has no :FILTRO parameter. The arguments go by
// position and differ from the statement above: the supplier comes last, and two places are passed
// as NULL.
constexpr const char* kSqlRepassados =
    "SELECT * FROM PRO_SITUACAO_CHEQUE_RECEBIDO(:EVENTO, 'Cheques Repassados', :EMPRESA, NULL, :DOCUMENTO, NULL, "
    ":NUMERO, :SERIE, :PARCELA, :FORNECEDOR)";

// True when the gate was called for one instalment, false when it was called for a whole document.
bool parcela() {
    return tipo_movimento_cheque == QLatin1String(kParcela);
}

// Fills the parameters of either statement. It is a template so that the providers behind the
// grids and the plain statements of verifica_situacao_cheques_pagar are given the same key, and
// both ask about the same document.
template <class P>
void parametros_situacao(P& p, const char* filtro) {
    p.param("EVENTO") = tipo_movimento_cheque;
    if (filtro) {
        p.param("FILTRO") = filtro;
    }
    // The rest of the key comes from the document globals, so these must describe the document in
    // hand at the moment of the call.
    pagar::poe_chave_titulo_pagar(p);
}

// A payment row of another document than the one in hand.
bool outro_documento(const QString& documento, int numero, const QString& serie, int parc) {
    // The instalment counts only when the gate is for one instalment. With instalment 2 in hand, a
    // payment of instalment 3 of the same document is another document's for an instalment gate,
    // but its own for a whole document gate. Document type and series are compared without
    // surrounding spaces.
    return documento.trimmed() != tipo_documento.trimmed() || numero != numero_documento ||
           serie.trimmed() != serie_documento.trimmed() || (parcela() && parc != parcela_titulo);
}

// One list of the gate: its statement, orders and grid columns.
struct Lista {
    const char* grade;
    const char* sql;
    const char* filtro;  // nullptr: the statement names its own
    // The first text is the field name, matched with a clicked column and used to name the index;
    // the second is the list of fields the index sorts by.
    std::vector<std::pair<const char*, const char*>> ordens;  // field, "IDX" + fields of the order
    std::vector<ui::ColunaGrade> colunas;
};

// The positions have meaning elsewhere: 0 is the issued cheques, 1 their payments, 2 the
// customers' cheques passed on. The constructor, filtra_cheques and abre choose by these numbers.
// Each list needs a VENCIMENTO order, because carrega starts on it.
std::vector<Lista> listas() {
    const QString dinheiro = QStringLiteral(",0.00");
    return {
        {"dbgcheques_emitidos",
         kSqlEmitidos,
         "Cheques Vinculados",
         {{"CONTA", "CONTA;VENCIMENTO"},
          {"DESCRICAO_CONTA", "DESCRICAO_CONTA;VENCIMENTO"},
          {"AGENCIA", "AGENCIA;VENCIMENTO"},
          {"NUMERO_CONTA", "NUMERO_CONTA;VENCIMENTO"},
          {"NUMERO_CHEQUE", "NUMERO_CHEQUE"},
          {"EMISSAO", "EMISSAO;NUMERO_CHEQUE"},
          {"VENCIMENTO", "VENCIMENTO;NUMERO_CHEQUE"},
          {"VALOR", "VALOR;VENCIMENTO"},
          {"STATUS", "STATUS;VENCIMENTO"}},
         {{"CONTA", QStringLiteral("Conta")},
          {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta")},
          {"AGENCIA", QStringLiteral("Agência")},
          {"NUMERO_CONTA", QStringLiteral("Nº Conta")},
          {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
          {"EMISSAO", QStringLiteral("Emissão")},
          {"VENCIMENTO", QStringLiteral("Vencto")},
          {"VALOR", QStringLiteral("Valor"), dinheiro},
          {"STATUS", QStringLiteral("Status")}}},
        {"dbgpagamentos",
         kSqlEmitidos,
         "Pagamentos Vinculados",
         {{"DOCUMENTO", "DOCUMENTO;SERIE;NUMERO;PARCELA"},
          {"NUMERO", "NUMERO;DOCUMENTO;SERIE;PARCELA"},
          {"PARCELA", "PARCELA;DOCUMENTO;SERIE;NUMERO"},
          {"SEQ", "SEQ;DOCUMENTO;SERIE;NUMERO;PARCELA"},
          {"EMISSAO", "EMISSAO;DOCUMENTO;SERIE;NUMERO;PARCELA"},
          {"VENCIMENTO", "VENCIMENTO;DOCUMENTO;SERIE;NUMERO;PARCELA"},
          {"VALOR", "VALOR;DOCUMENTO;SERIE;NUMERO;PARCELA"},
          {"REFERENCIA", "REFERENCIA;DOCUMENTO;SERIE;NUMERO;PARCELA"},
          {"VALOR_PAGO", "VALOR_PAGO;DOCUMENTO;SERIE;NUMERO;PARCELA"}},
         {{"DOCUMENTO", QStringLiteral("Doc")},
          {"NUMERO", QStringLiteral("Número")},
          {"PARCELA", QStringLiteral("Parc")},
          {"SEQ", QStringLiteral("Seq")},
          {"EMISSAO", QStringLiteral("Emissão")},
          {"VENCIMENTO", QStringLiteral("Vencto")},
          {"VALOR", QStringLiteral("Valor"), dinheiro},
          {"REFERENCIA", QStringLiteral("Referência")},
          {"VALOR_PAGO", QStringLiteral("Valor Pago"), dinheiro}}},
        {"dbgcheques_repassados",
         kSqlRepassados,
         nullptr,
         {{"TITULAR", "TITULAR;VENCIMENTO"},
          {"NOME_BANCO", "NOME_BANCO;VENCIMENTO"},
          {"NUMERO_CHEQUE", "NUMERO_CHEQUE"},
          {"EMISSAO", "EMISSAO;NUMERO_CHEQUE"},
          {"VENCIMENTO", "VENCIMENTO;NUMERO_CHEQUE"},
          {"VALOR", "VALOR;VENCIMENTO"}},
         {{"TITULAR", QStringLiteral("Nome do Títular do Cheque")},
          {"NOME_BANCO", QStringLiteral("Nome do Banco")},
          {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
          {"EMISSAO", QStringLiteral("Emissão")},
          {"VENCIMENTO", QStringLiteral("Vencto")},
          {"VALOR", QStringLiteral("Valor"), dinheiro}}},
    };
}

// Gives VALOR the index name IDXVALOR; carrega creates the indexes and ordena selects them through
// this one rule.
std::string indice(const char* campo) {
    return std::string("IDX") + campo;
}

// The window builds its grids once, then loads three lists and asks
// verifica_situacao_cheques_pagar for the verdict. A clear verdict on showing accepts the window
// without the user; otherwise it stays open, and each cheque or payment opened from it is followed
// by a reload.
class Tfrmcons_situacao_cheque_contas_pagar : public ui::Janela {
public:
    explicit Tfrmcons_situacao_cheque_contas_pagar(QWidget* pai) : ui::Janela(pai), listas_(listas()) {
        setObjectName(QStringLiteral("frmcons_situacao_cheque_contas_pagar"));
        setWindowTitle(kTituloGate);
        titulo_tela_atual = windowTitle();
        auto* layout = new QVBoxLayout(this);
        fornecedor_ = std::make_unique<CabecalhoPessoaCheques>(this, layout, QStringLiteral("Fornecedor"),
                                                               QStringLiteral("lblfornecedor"));
        auto* abas = new QTabWidget(this);
        abas->setObjectName(QStringLiteral("pgcheques"));
        layout->addWidget(abas);
        auto* emitidos = new QWidget(abas);
        auto* le = new QVBoxLayout(emitidos);
        abas->addTab(emitidos, QStringLiteral(" Cheques Emitidos "));
        auto* repassados = new QWidget(abas);
        auto* lr = new QVBoxLayout(repassados);
        abas->addTab(repassados, QStringLiteral(" Cheques Repassados "));
        // In the order of listas(); a list added there needs its title here, since the loop below
        // indexes both.
        const char* titulos[] = {"Consulta dos Cheques Vinculados na Compra / Despesa",
                                 "Consulta dos Pagamentos Vinculados ao Cheque",
                                 "Consulta dos Cheques Repassados na Compra / Despesa"};
        // One Estado for each list, at the same index. No query runs here: the grids get their
        // models on the first carrega.
        for (std::size_t i = 0; i < listas_.size(); ++i) {
            auto& e = estados_.emplace_back(std::make_unique<Estado>());
            e->prov = std::make_unique<db::Provider>(dm->Firebird, i == 2 ? "PRO_SITUACAO_CHEQUE_RECEBIDO"
                                                                          : "PRO_SITUACAO_CHEQUE_EMITIDO");
            e->prov->setSql(listas_[i].sql);
            e->ds.setProvider(e->prov.get());
            QVBoxLayout* l = i == 2 ? lr : le;
            l->addWidget(new QLabel(QString::fromUtf8(titulos[i]), this));
            e->grade = new QTableView(this);
            e->grade->setObjectName(QString::fromLatin1(listas_[i].grade));
            e->grade->setSelectionBehavior(QAbstractItemView::SelectRows);
            e->grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
            l->addWidget(e->grade);
            // Only the issued cheques have a total, so total_ is created once, under the first
            // grid.
            if (i == 0) {
                auto* total = new QHBoxLayout;
                total->addStretch();
                total->addWidget(new QLabel(QStringLiteral("Total ==>"), this));
                total_ = new QLabel(this);
                total_->setObjectName(QStringLiteral("lbltotal"));
                total->addWidget(total_);
                l->addLayout(total);
            }
            // The index is captured by value, because the loop variable is gone by the time the
            // user clicks.
            connect(e->grade, &QTableView::doubleClicked, this, [this, i] { executa([this, i] { abre(i); }); });
        }
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        // Nothing is deleted from here.
        defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
        // Loading waits until the window is shown, so the constructor only prepares the controls.
        verificaAoMostrar({}, [this] { FormShow(); });
    }

    // The grids are deleted by hand, before their datasets close. Left to Qt, child widgets would
    // go only in the base destructor, after estados_ and its datasets had already been destroyed.
    ~Tfrmcons_situacao_cheque_contas_pagar() override {
        hide();
        for (auto& e : estados_) {
            delete e->grade;
            e->ds.close();
        }
    }

private:
    // Held by unique_ptr, so the dataset keeps its address while the vector grows; the model is
    // built on that dataset. prov is declared before ds so that it is destroyed after it, as ds
    // holds a bare pointer to it.
    struct Estado {
        std::unique_ptr<db::Provider> prov;
        db::ClientDataSet ds;
        QTableView* grade = nullptr;
        // Null until the first load; carrega uses that to tell the first load from a reload.
        ModeloOrdemAzul* modelo = nullptr;
    };

    void FormShow() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Cheques Emitidos. Aguarde..."));
        // A named local, so it lasts until the method returns, on the early return as well as
        // after the message.
        const FimBarraProgresso fim;
        filtra_cheques();
        if (situacao_.liberado()) {
            confirmado = true;
            // Posted to the event loop instead of called directly, so the window closes after the
            // handling of its own showing has finished.
            QTimer::singleShot(0, this, &QDialog::accept);
            return;
        }
        mostra_mensagem(mensagem_restricoes_);
        estados_[0]->grade->setFocus();
    }

    // The lists read whole: the refusals are decided over every row, not a first packet.
    void filtra_cheques() {
        // Cleared before anything is read, so leaving through Sair does not confirm; only FormShow
        // sets it to true.
        confirmado = false;
        mensagem_restricoes_.clear();
        const QString nome = fornecedor_->preenche(fornecedor_selecionado);
        for (std::size_t i = 0; i < listas_.size(); ++i) {
            carrega(i);
        }
        // The verdict comes from fresh statements, not from the grids, so it does not depend on
        // their order or current row.
        situacao_ = verifica_situacao_cheques_pagar(dm->Firebird);
        mensagem_restricoes_ = monta_mensagem_restricoes_cheques_pagar(situacao_, nome);
        double soma = 0;
        db::ClientDataSet& cheques = estados_[0]->ds;
        // The loop moves the dataset's cursor to the end, which is why first() follows it. With no
        // cheques the sum stays 0 and the label shows 0,00; a sum of 1500.5 shows as 1.500,50.
        for (cheques.first(); !cheques.eof(); cheques.next()) {
            soma += cheques.fieldByName("VALOR").asFloat();
        }
        cheques.first();
        total_->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma, 'f', 2));
    }

    // Loads or reloads one list. It closes the dataset first, so that the packet size and the
    // current key are in place before it opens again.
    void carrega(std::size_t i) {
        Estado& e = *estados_[i];
        const Lista& l = listas_[i];
        e.ds.close();
        e.ds.setPacketRecords(-1);
        parametros_situacao(*e.prov, l.filtro);
        e.ds.open();
        for (const auto& [campo, campos] : l.ordens) {
            e.ds.addIndex(indice(campo), campos);
        }
        // Each load starts in due date order, whatever column the user had sorted by before.
        e.ds.setIndexName("IDXVENCIMENTO");
        e.ds.first();
        // The model and the header connection are made once. Connecting on each reload would run
        // ordena several times for one click.
        if (!e.modelo) {
            e.modelo = new ModeloOrdemAzul(e.ds, e.grade);
            e.modelo->defineColunas(l.colunas);
            ui::ligaGrade(e.grade, e.modelo);
            connect(e.grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, i](int coluna) {
                executa([this, i, coluna] { ordena(i, coluna); });
            });
        } else {
            e.modelo->recarrega();
        }
        e.modelo->pintaOrdem(e.modelo->colunaDoCampo("VENCIMENTO"));
    }

    // Sorts the loaded rows through an index, without querying the database again. A click on
    // Valor in the first list selects IDXVALOR, which is VALOR;VENCIMENTO, so cheques of equal
    // value stay in due date order. A column with no entry in ordens changes nothing.
    void ordena(std::size_t i, int coluna) {
        Estado& e = *estados_[i];
        const std::string campo = e.modelo->colunas().at(static_cast<std::size_t>(coluna)).campo;
        for (const auto& o : listas_[i].ordens) {
            if (campo == o.first) {
                e.ds.setIndexName(indice(o.first));
                e.modelo->recarrega();
                e.modelo->pintaOrdem(coluna);
                ui::FonteDados::avisaMudanca(e.ds);
            }
        }
    }

    // A double click opens the cheque or the instalment of the row, and reloads afterwards.
    void abre(std::size_t i) {
        // The early returns below come before any global is changed, so they have nothing to
        // restore.
        db::ClientDataSet& ds = estados_[i]->ds;
        if (ds.isEmpty()) {
            return;
        }
        if (i == 1) {
            if (!(ds.fieldByName("NUMERO").asInteger() > 0) ||
                !verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_pagar"),
                                          QStringLiteral("Contas a Pagar"))) {
                return;
            }
            // The row's own key replaces the one in hand, because the payment may belong to
            // another document; restauraChave puts the first key back.
            tipo_documento = ds.fieldByName("DOCUMENTO").asString();
            fornecedor_selecionado = ds.fieldByName("FORNECEDOR").asInteger();
            numero_documento = ds.fieldByName("NUMERO").asInteger();
            serie_documento = ds.fieldByName("SERIE").asString();
            parcela_titulo = ds.fieldByName("PARCELA").asInteger();
            abre_tela_ou_avisa(QStringLiteral("frmmov_contas_pagar_baixa_titulo"), QStringLiteral("Baixa do Contas a Pagar"),
                               this);
        } else {
            // The first list holds issued cheques and the third received ones, so the field and
            // the screen both depend on i. The cheque's record number is passed in
            // numero_documento.
            const char* coluna = i == 0 ? "CHEQUE_EMITIDO" : "CHEQUE_RECEBIDO";
            if (!(ds.fieldByName(coluna).asInteger() > 0)) {
                return;
            }
            numero_documento = ds.fieldByName(coluna).asInteger();
            abre_tela_ou_avisa(i == 0 ? QStringLiteral("frmmov_cheque_emitido") : QStringLiteral("frmmov_cheque_recebido"),
                               i == 0 ? QStringLiteral("Cheques Emitidos") : QStringLiteral("Cheques Recebidos"), this);
        }
        // Must come before the reload: filtra_cheques reads the supplier and the key from the
        // globals, and would otherwise load the lists of the row just opened.
        restauraChave();
        filtra_cheques();
    }

    // The document this gate was opened for is in hand again (the window opened took another).
    void restauraChave() {
        titulo_tela_atual = windowTitle();
        tipo_documento = chave_.documento;
        fornecedor_selecionado = chave_.fornecedor;
        numero_documento = chave_.numero;
        serie_documento = chave_.serie;
        parcela_titulo = chave_.parcela;
    }

    // The initialisers copy the globals while the window is being constructed, so the caller must
    // have set the document before creating it. They are taken once and not refreshed, which is
    // what lets restauraChave return to the first document.
    struct Chave {
        QString documento = tipo_documento;
        int fornecedor = fornecedor_selecionado;
        int numero = numero_documento;
        QString serie = serie_documento;
        int parcela = parcela_titulo;
    } chave_;
    std::vector<Lista> listas_;
    std::vector<std::unique_ptr<Estado>> estados_;
    std::unique_ptr<CabecalhoPessoaCheques> fornecedor_;
    QLabel* total_ = nullptr;
    QString mensagem_restricoes_;
    SituacaoChequesPagar situacao_;
};

}  // namespace

// Reads the three lists for the key in the globals and sets one flag for each reason to refuse. It
// needs no window, and FormShow lets the deletion through when liberado() holds for the result.
SituacaoChequesPagar verifica_situacao_cheques_pagar(db::Connection& banco) {
    SituacaoChequesPagar s;
    db::Statement cheques(banco, kSqlEmitidos);
    parametros_situacao(cheques, "Cheques Vinculados");
    cheques.execute();
    while (cheques.next()) {
        // A status other than "Pendente" counts as cleared, an empty one included; one such cheque
        // among many is enough.
        if (cheques.fieldByName("STATUS").asString().trimmed() != QLatin1String("Pendente")) {
            s.cheque_compensado = true;
        }
    }
    db::Statement pagamentos(banco, kSqlEmitidos);
    parametros_situacao(pagamentos, "Pagamentos Vinculados");
    pagamentos.execute();
    while (pagamentos.next()) {
        // Payments of the document in hand are expected here; only a row of another document sets
        // the flag.
        if (outro_documento(pagamentos.fieldByName("DOCUMENTO").asString(), pagamentos.fieldByName("NUMERO").asInteger(),
                            pagamentos.fieldByName("SERIE").asString(), pagamentos.fieldByName("PARCELA").asInteger())) {
            s.pagou_outro_documento = true;
        }
    }
    db::Statement repassados(banco, kSqlRepassados);
    parametros_situacao(repassados, nullptr);
    repassados.execute();
    // One row is enough, as it is the existence of a passed-on cheque that matters, not its
    // status.
    s.cheque_repassado = repassados.next();
    return s;
}

// Turns the flags into the text shown to the user, and gives an empty text when nothing stops the
// deletion.
QString monta_mensagem_restricoes_cheques_pagar(const SituacaoChequesPagar& s, const QString& nome_fornecedor) {
    if (s.liberado()) {
        return {};
    }
    QString inicio;
    // Tested before the document type, because an instalment has a type too: instalment 2 of an NF
    // is announced as "A Parcela", not "A Nota Fiscal". A type not listed leaves the opening
    // empty.
    if (parcela()) {
        inicio = QStringLiteral("A Parcela do Fornecedor ");
    } else if (tipo_documento == QLatin1String("NF")) {
        inicio = QStringLiteral("A Nota Fiscal do Fornecedor ");
    } else if (tipo_documento == QLatin1String("DS")) {
        inicio = QStringLiteral("A Despesa do Fornecedor ");
    } else if (tipo_documento == QLatin1String("OC")) {
        inicio = QStringLiteral("A Ordem de Compra do Fornecedor ");
    }
    // The reasons add up instead of excluding each other: a cleared cheque and a customer's cheque
    // on the same document give two lines, in this order.
    QStringList refusas;
    if (s.cheque_compensado) {
        refusas << QStringLiteral("- Existem Pagamentos com Cheques já Compensados na Conta Bancária");
    }
    if (s.pagou_outro_documento) {
        refusas << QStringLiteral("- Existem Pagamentos Vinculados com outras Compras / Despesas  do Fornecedor");
    }
    if (s.cheque_repassado) {
        refusas << QStringLiteral("- Existem Pagamentos com Cheques de Clientes");
    }
    return monta_texto_restricoes(inicio, nome_fornecedor, refusas);
}

// The window is created anew by the factory on each call, so Chave picks up the document of that
// moment.
void registra_tela_situacao_cheque_contas_pagar() {
    registerScreen(QStringLiteral("frmcons_situacao_cheque_contas_pagar"), kTituloGate,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcons_situacao_cheque_contas_pagar>(pai);
                   });
}

}  // namespace zx
