// The cheque-situation gate of receivable documents and instalments: it never writes; it
// lets a deletion through, or stays open on the cheques and payments that stop it.

#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"

#include "finance/receivables/rotinas_receber.h"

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

#include <QColor>
#include <QGridLayout>
#include <QPushButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>

namespace zx {
namespace {

const QString kTituloGate = QStringLiteral("Consulta da Situação dos Cheques no Contas a Receber");
// When tipo_movimento_cheque holds this word, the gate works for one instalment; with another
// value it works for the whole document.
const char* const kParcela = "Parcela Contas Receber";

// One stored procedure feeds both lists; FILTRO decides whether it returns the cheques or the
// payments. The parameter names must match those bound in parametros_situacao and
// define_chave_titulo.
constexpr const char* kSqlSituacao =
    R"sql(SELECT * FROM PRO_SITUACAO_CHEQUE_RECEBIDO(:EVENTO, :FILTRO, :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE,
 :NUMERO, :SERIE, :PARCELA, :FORNECEDOR))sql";

bool parcela() {
    return tipo_movimento_cheque == QLatin1String(kParcela);
}

// A template because the grids bind through db::Provider and the verdict through db::Statement;
// sharing it makes both ask the same question. The document's key is left to define_chave_titulo,
// so the globals have to hold that key at the time of the call.
template <class P>
void parametros_situacao(P& p, const char* filtro) {
    define_chave_titulo(p);
    p.param("EVENTO") = tipo_movimento_cheque;
    p.param("FILTRO") = filtro;
    p.param("FORNECEDOR") = 0;
}

// A payment row of another document than the one in hand (the customer is not compared).
bool outro_documento(const QString& caixa, const QString& documento, int numero, const QString& serie, int parc) {
    // The series is compared without outer blanks, so "1 " equals "1". The instalment counts only
    // in instalment mode: with instalment 2 in hand, a payment of instalment 3 of the same
    // document is another document, but with the whole document in hand it is not.
    return caixa != documento_referencia || documento != tipo_documento || numero != numero_documento ||
           serie.trimmed() != serie_documento.trimmed() || (parcela() && parc != parcela_titulo);
}

// One sort order of a grid: campo is the column clicked, nome the index to switch to, campos the
// index's fields separated by semicolons.
struct Ordem {
    const char* campo;
    const char* nome;
    const char* campos;
};
// A second field settles ties: cheques with equal due dates follow the cheque number.
// IDXVENCIMENTO has to stay in this list and in the next, because abre selects it by name.
const std::array<Ordem, 7> kOrdensCheques{{{"TITULAR", "IDXTITULAR", "TITULAR;VENCIMENTO"},
                                            {"NOME_BANCO", "IDXNOME_BANCO", "NOME_BANCO;VENCIMENTO"},
                                            {"NUMERO_CHEQUE", "IDXNUMERO_CHEQUE", "NUMERO_CHEQUE"},
                                            {"EMISSAO", "IDXEMISSAO", "EMISSAO;NUMERO_CHEQUE"},
                                            {"VENCIMENTO", "IDXVENCIMENTO", "VENCIMENTO;NUMERO_CHEQUE"},
                                            {"VALOR", "IDXVALOR", "VALOR;VENCIMENTO"},
                                            {"STATUS", "IDXSTATUS", "STATUS;VENCIMENTO"}}};
// Index names repeated from the cheque list do not clash, since they belong to another dataset.
// SEQ has no entry, so a click on its heading leaves the order unchanged.
const std::array<Ordem, 8> kOrdensPagamentos{
    {{"DOCUMENTO", "IDXDOCUMENTO", "DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA"},
     {"NUMERO_DOCUMENTO", "IDXNUMERO", "NUMERO_DOCUMENTO;DOCUMENTO;SERIE;PARCELA"},
     {"PARCELA", "IDXPARCELA", "PARCELA;DOCUMENTO;SERIE;NUMERO_DOCUMENTO"},
     {"EMISSAO", "IDXEMISSAO", "EMISSAO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA"},
     {"VENCIMENTO", "IDXVENCIMENTO", "VENCIMENTO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA"},
     {"VALOR", "IDXVALOR", "VALOR;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA"},
     {"REFERENCIA", "IDXREFERENCIA", "REFERENCIA;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA"},
     {"VALOR_PAGO", "IDXVALOR_PAGO", "VALOR_PAGO;DOCUMENTO;SERIE;NUMERO_DOCUMENTO;PARCELA"}}};

using ModeloSituacao = ModeloOrdemAzul;

// Gives its answer in confirmado and in the dialog result. FormShow accepts a clear case at once;
// otherwise the window stays with both grids. A double click can open the cheque or the
// settlement, after which restauraChave and filtra_cheques run, in that order, to bring the gate's
// own document back and read it again.
class Tfrmcons_situacao_cheque_contas_receber : public ui::Janela {
public:
    explicit Tfrmcons_situacao_cheque_contas_receber(QWidget* pai)
        : ui::Janela(pai),
          provCheques_(dm->Firebird, "PRO_SITUACAO_CHEQUE_RECEBIDO"),
          provPagamentos_(dm->Firebird, "PRO_SITUACAO_CHEQUE_RECEBIDO") {
        setObjectName(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        setWindowTitle(kTituloGate);
        titulo_tela_atual = windowTitle();
        provCheques_.setSql(kSqlSituacao);
        provPagamentos_.setSql(kSqlSituacao);
        cheques_.setProvider(&provCheques_);
        pagamentos_.setProvider(&provPagamentos_);

        auto* layout = new QVBoxLayout(this);
        cliente_ = std::make_unique<CabecalhoPessoaCheques>(this, layout, QStringLiteral("Cliente"),
                                                            QStringLiteral("lblcliente"));
        layout->addWidget(new QLabel(QStringLiteral("Consulta dos Cheques Vinculados na Venda"), this));
        gradeCheques_ = grade(QStringLiteral("dbgcheques"), layout);
        auto* total = new QHBoxLayout;
        total->addStretch();
        total->addWidget(new QLabel(QStringLiteral("Total ==>"), this));
        total_ = new QLabel(this);
        total_->setObjectName(QStringLiteral("lbltotal"));
        total->addWidget(total_);
        layout->addLayout(total);
        layout->addWidget(new QLabel(QStringLiteral("Consulta dos Pagamentos Vinculados ao Cheque"), this));
        gradePagamentos_ = grade(QStringLiteral("dbgpagamentos"), layout);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        connect(gradeCheques_, &QTableView::doubleClicked, this, [this] { executa([this] { abreCheque(); }); });
        connect(gradePagamentos_, &QTableView::doubleClicked, this,
                [this] { executa([this] { abrePagamento(); }); });
        // Nothing is deleted from here.
        defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
        verificaAoMostrar({}, [this] { FormShow(); });
    }

    // The grids go first, while the datasets their models were built on are still alive. Left to
    // Qt, child widgets are deleted in the base destructor, after the members of this class are
    // already gone.
    ~Tfrmcons_situacao_cheque_contas_receber() override {
        hide();
        delete gradeCheques_;
        delete gradePagamentos_;
        cheques_.close();
        pagamentos_.close();
    }

private:
    QTableView* grade(const QString& nome, QVBoxLayout* layout) {
        auto* g = new QTableView(this);
        g->setObjectName(nome);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setTabKeyNavigation(false);
        layout->addWidget(g);
        return g;
    }

    void FormShow() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Cheques Recebidos. Aguarde..."));
        const FimBarraProgresso fim;
        filtra_cheques();
        if (situacao_.liberado()) {
            confirmado = true;
            // The zero timer leaves accept to the event loop, so the dialog closes once the
            // current handling has returned and not in the middle of it.
            QTimer::singleShot(0, this, &QDialog::accept);
            return;
        }
        mostra_mensagem(mensagem_restricoes_);
        gradeCheques_->setFocus();
    }

    // Both lists read whole: the refusals are decided over every row, not a first packet.
    void filtra_cheques() {
        // Starts from refusal on each reading. In this window FormShow alone sets it true, so a
        // reading after a double click refreshes the lists without accepting the dialog.
        confirmado = false;
        mensagem_restricoes_.clear();
        nome_cliente_ = cliente_->preenche(cliente_selecionado);
        abre(cheques_, provCheques_, "Cheques Vinculados", kOrdensCheques);
        abre(pagamentos_, provPagamentos_, "Pagamentos Vinculados", kOrdensPagamentos);
        // The verdict comes from its own queries, not from the rows in the grids, so it can also
        // be had without this window. It uses the globals, which must still hold this document's
        // key.
        situacao_ = verifica_situacao_cheques_receber(dm->Firebird);
        mensagem_restricoes_ = monta_mensagem_restricoes_cheques(situacao_, nome_cliente_);
        // Models and header connections are made once; a second pass would connect each heading
        // again. Later readings reload the existing models.
        if (!modeloCheques_) {
            modeloCheques_ = new ModeloSituacao(cheques_, gradeCheques_);
            modeloCheques_->defineColunas({{"TITULAR", QStringLiteral("Nome do Títular do Cheque")},
                                           {"NOME_BANCO", QStringLiteral("Nome do Banco")},
                                           {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
                                           {"EMISSAO", QStringLiteral("Emissão")},
                                           {"VENCIMENTO", QStringLiteral("Vencto")},
                                           {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                           {"STATUS", QStringLiteral("Status")}});
            ui::ligaGrade(gradeCheques_, modeloCheques_);
            ligaOrdem(gradeCheques_, modeloCheques_, cheques_, kOrdensCheques);
            modeloPagamentos_ = new ModeloSituacao(pagamentos_, gradePagamentos_);
            modeloPagamentos_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc")},
                                              {"NUMERO_DOCUMENTO", QStringLiteral("Número")},
                                              {"PARCELA", QStringLiteral("Parc")},
                                              {"SEQ", QStringLiteral("Seq")},
                                              {"EMISSAO", QStringLiteral("Emissão")},
                                              {"VENCIMENTO", QStringLiteral("Vencto")},
                                              {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                              {"REFERENCIA", QStringLiteral("Referência")},
                                              {"VALOR_PAGO", QStringLiteral("Valor Pago"), QStringLiteral(",0.00")}});
            ui::ligaGrade(gradePagamentos_, modeloPagamentos_);
            ligaOrdem(gradePagamentos_, modeloPagamentos_, pagamentos_, kOrdensPagamentos);
        } else {
            modeloCheques_->recarrega();
            modeloPagamentos_->recarrega();
        }
        // abre has put both lists back on IDXVENCIMENTO, so the mark returns to the due date
        // column even if the user had sorted by another.
        for (ModeloSituacao* m : {modeloCheques_, modeloPagamentos_}) {
            m->pintaOrdem(m->colunaDoCampo("VENCIMENTO"));
        }
        // With no cheques the sum is null and 0,00 is shown; a sum of 1234.5 appears as 1.234,50.
        const db::Value soma = cheques_.aggregateByName("TOTAL").value();
        total_->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma.isNull() ? 0.0 : soma.asDouble(), 'f', 2));
    }

    template <std::size_t N>
    void abre(db::ClientDataSet& ds, db::Provider& p, const char* filtro, const std::array<Ordem, N>& ordens) {
        // The order matters: closed first so that the new parameters take effect on opening, a
        // packet size of -1 to fetch all rows, and the indexes once the data is open. The due date
        // index is then selected and the cursor set on the first row.
        ds.close();
        ds.setPacketRecords(-1);
        parametros_situacao(p, filtro);
        ds.open();
        for (const Ordem& o : ordens) {
            ds.addIndex(o.nome, o.campos);
        }
        ds.setIndexName("IDXVENCIMENTO");
        ds.first();
        // Comparing addresses picks out the cheque list, the one with a total below it. The flag
        // keeps the aggregate from being added again on each reopening.
        if (&ds == &cheques_ && !totalCriado_) {
            ds.addAggregate("TOTAL", "SUM(VALOR)");
            totalCriado_ = true;
        }
    }

    template <std::size_t N>
    void ligaOrdem(QTableView* g, ModeloSituacao* m, db::ClientDataSet& ds, const std::array<Ordem, N>& ordens) {
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, m, &ds, &ordens](int coluna) {
            executa([m, &ds, &ordens, coluna] {
                // The heading's position leads to the field and the field to the index: in the
                // cheque grid, position 1 is NOME_BANCO, which gives IDXNOME_BANCO and sorts by
                // bank and then due date.
                const std::string campo = m->colunas().at(static_cast<std::size_t>(coluna)).campo;
                for (const Ordem& o : ordens) {
                    if (campo == o.campo) {
                        ds.setIndexName(o.nome);
                        m->recarrega();
                        m->pintaOrdem(coluna);
                        ui::FonteDados::avisaMudanca(ds);
                    }
                }
            });
        });
    }

    void abreCheque() {
        // No row, or a row without a cheque record number above zero, opens nothing.
        if (cheques_.isEmpty() || !(cheques_.fieldByName("CHEQUE_RECEBIDO").asInteger() > 0)) {
            return;
        }
        // numero_documento carries the cheque's record number to the next window and so overwrites
        // part of the gate's key. restauraChave must run before filtra_cheques, which would
        // otherwise look up a document by the cheque's number.
        numero_documento = cheques_.fieldByName("CHEQUE_RECEBIDO").asInteger();
        abre_tela_ou_avisa(QStringLiteral("frmmov_cheque_recebido"), QStringLiteral("Cheques Recebidos"), this);
        restauraChave();
        filtra_cheques();
    }

    void abrePagamento() {
        if (pagamentos_.isEmpty() || !(pagamentos_.fieldByName("NUMERO").asInteger() > 0)) {
            return;
        }
        // Checked before the globals change, so a refusal leaves the gate's key untouched.
        if (!verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_receber"),
                                      QStringLiteral("Contas a Receber"))) {
            return;
        }
        // The whole key comes from the payment row, because the row may belong to another document
        // than the one in hand.
        documento_referencia = pagamentos_.fieldByName("CAIXA").asString();
        tipo_documento = pagamentos_.fieldByName("DOCUMENTO").asString();
        cliente_selecionado = pagamentos_.fieldByName("CLIENTE").asInteger();
        numero_documento = pagamentos_.fieldByName("NUMERO").asInteger();
        serie_documento = pagamentos_.fieldByName("SERIE").asString();
        parcela_titulo = pagamentos_.fieldByName("PARCELA").asInteger();
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_baixa_titulo"), QStringLiteral("Baixa do Título"), this);
        restauraChave();
        filtra_cheques();
    }

    // The document this gate was opened for is in hand again (the window opened took another).
    void restauraChave() {
        titulo_tela_atual = windowTitle();
        documento_referencia = chave_.caixa;
        tipo_documento = chave_.documento;
        cliente_selecionado = chave_.cliente;
        numero_documento = chave_.numero;
        serie_documento = chave_.serie;
        parcela_titulo = chave_.parcela;
    }

    // The default initialisers copy the globals while the window is being constructed, so the
    // caller must have set the document's key by then. Later changes of the globals do not reach
    // this copy.
    struct Chave {
        QString caixa = documento_referencia;
        QString documento = tipo_documento;
        int cliente = cliente_selecionado;
        int numero = numero_documento;
        QString serie = serie_documento;
        int parcela = parcela_titulo;
    } chave_;
    // The providers are declared before the datasets that use them, so they are destroyed after
    // them.
    db::Provider provCheques_;
    db::Provider provPagamentos_;
    db::ClientDataSet cheques_;
    db::ClientDataSet pagamentos_;
    QTableView* gradeCheques_ = nullptr;
    QTableView* gradePagamentos_ = nullptr;
    ModeloSituacao* modeloCheques_ = nullptr;
    ModeloSituacao* modeloPagamentos_ = nullptr;
    std::unique_ptr<CabecalhoPessoaCheques> cliente_;
    QLabel* total_ = nullptr;
    QString nome_cliente_;
    QString mensagem_restricoes_;
    SituacaoChequesReceber situacao_;
    bool totalCriado_ = false;
};

}  // namespace

// Runs the same procedure once for each list and only raises flags, so one offending row is enough
// and the row order does not matter. With no rows at all, the result stays as
// SituacaoChequesReceber starts out.
SituacaoChequesReceber verifica_situacao_cheques_receber(db::Connection& banco) {
    SituacaoChequesReceber s;
    db::Statement cheques(banco, kSqlSituacao);
    parametros_situacao(cheques, "Cheques Vinculados");
    cheques.execute();
    while (cheques.next()) {
        // Anything but the exact word counts, an empty status included: with one cheque "Pendente"
        // and one "Repassado", the flag is set.
        if (cheques.fieldByName("STATUS").asString() != QLatin1String("Pendente")) {
            s.cheque_fora_da_empresa = true;
        }
    }
    db::Statement pagamentos(banco, kSqlSituacao);
    parametros_situacao(pagamentos, "Pagamentos Vinculados");
    pagamentos.execute();
    while (pagamentos.next()) {
        if (outro_documento(pagamentos.fieldByName("CAIXA").asString(), pagamentos.fieldByName("DOCUMENTO").asString(),
                            pagamentos.fieldByName("NUMERO").asInteger(), pagamentos.fieldByName("SERIE").asString(),
                            pagamentos.fieldByName("PARCELA").asInteger())) {
            s.pagou_outro_documento = true;
        }
    }
    return s;
}

// Builds a caption and a value label for each entry and keeps the value labels in valores_. papel
// completes the first caption: "Cliente" gives "Razão Social / Nome do Cliente". The labels are
// children of pai, which deletes them.
CabecalhoPessoaCheques::CabecalhoPessoaCheques(QWidget* pai, QBoxLayout* layout, const QString& papel,
                                               const QString& nome_objeto) {
    auto* grade = new QGridLayout;
    // The order is a contract with preenche, which fills the labels by position and not by object
    // name.
    const std::pair<QString, QString> campos[] = {
        {nome_objeto, QStringLiteral("Razão Social / Nome do ") + papel},
        {QStringLiteral("lblfantasia"), QStringLiteral("Nome Fantasia / Sobrenome")},
        {QStringLiteral("lblfone_01"), QStringLiteral("Fone 01")},
        {QStringLiteral("lblfax"), QStringLiteral("Fax")},
        {QStringLiteral("lblendereco"), QStringLiteral("Endereço / Bairro")},
        {QStringLiteral("lblcidade"), QStringLiteral("Cidade")},
        {QStringLiteral("lblcnpj_cpf"), QStringLiteral("CNPJ / CPF")}};
    for (const auto& [nome, legenda] : campos) {
        const int linha = grade->rowCount();
        grade->addWidget(new QLabel(legenda, pai), linha, 0);
        auto* valor = new QLabel(pai);
        valor->setObjectName(nome);
        grade->addWidget(valor, linha, 1);
        valores_.push_back(valor);
    }
    grade->setColumnStretch(1, 1);
    layout->addLayout(grade);
}

// Fills the labels for one person and returns the name for use in messages. An unknown code is no
// error: the texts turn blank and the name comes back empty, so nothing of the person shown before
// remains.
QString CabecalhoPessoaCheques::preenche(int cadastro) {
    db::Statement f(dm->Firebird, R"sql(SELECT P.NOME, P.FANTASIA, P.FONE_01, P.FAX, P.ENDERECO, P.BAIRRO,
       CI.NOME CI_NOME, CI.ESTADO CI_ESTADO, P.CNPJ_CPF
  FROM CAD_PESSOA P
  LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
 WHERE P.CADASTRO = :C)sql");
    f.param("C") = cadastro;
    f.execute();
    const bool achou = f.next();
    const auto campo = [&](const char* nome) {
        return achou && !f.fieldByName(nome).isNull() ? f.fieldByName(nome).asString().trimmed() : QString();
    };
    const QString nome = achou ? f.fieldByName("NOME").asString() : QString();
    // Same seven positions as the labels. City and state are joined only when there is a city, so
    // "Curitiba" and "PR" give "Curitiba - PR", and no city gives no stray dash.
    const QString valores[] = {
        nome,
        campo("FANTASIA"),
        campo("FONE_01"),
        campo("FAX"),
        campo("ENDERECO") + QLatin1Char(' ') + campo("BAIRRO"),
        campo("CI_NOME").isEmpty() ? QString() : campo("CI_NOME") + QStringLiteral(" - ") + campo("CI_ESTADO"),
        campo("CNPJ_CPF")};
    f.close();
    for (std::size_t i = 0; i < valores_.size(); ++i) {
        valores_[i]->setText(valores[i]);
    }
    return nome;
}

// Returns empty text when s is clear. The instalment test comes first, so an instalment of an NF
// is called "A Parcela" and not "A Nota Fiscal". A document type not listed leaves inicio empty,
// and monta_texto_restricoes then omits the lines with the customer's name.
QString monta_mensagem_restricoes_cheques(const SituacaoChequesReceber& s, const QString& nome_cliente) {
    if (s.liberado()) {
        return {};
    }
    QString inicio;
    if (parcela()) {
        inicio = QStringLiteral("A Parcela do Cliente ");
    } else if (tipo_documento == QLatin1String("NF")) {
        inicio = QStringLiteral("A Nota Fiscal do Cliente ");
    } else if (tipo_documento == QLatin1String("RT")) {
        inicio = QStringLiteral("A Receita do Cliente ");
    } else if (tipo_documento == QLatin1String("CF")) {
        inicio = QStringLiteral("O Cupom Fiscal do Cliente ");
    }
    QStringList refusas;
    if (s.cheque_fora_da_empresa) {
        refusas << QStringLiteral("- Existem Pagamentos com Cheques que não estão mais com o Status \"Pendente\"");
    }
    if (s.pagou_outro_documento) {
        refusas << QStringLiteral("- Existem Pagamentos Vinculados com outras Vendas do Cliente");
    }
    return monta_texto_restricoes(inicio, nome_cliente, refusas);
}

// Lines end in a carriage return; each reason adds one and the closing sentence starts with
// another, which leaves a blank line between them. The closing sentence is added even if refusas
// is empty.
QString monta_texto_restricoes(const QString& inicio, const QString& nome, const QStringList& refusas) {
    QString m;
    if (!inicio.isEmpty()) {
        m = inicio + nome + QStringLiteral("\rencontra-se na seguinte Situação:\r\r");
    }
    for (const QString& r : refusas) {
        m += r + QLatin1Char('\r');
    }
    m += QStringLiteral("\rPara Excluir o Registro, é Necessário efetuar o Estorno dos Cheques.");
    return m;
}

// The factory builds a new window on each call, so chave_ is taken afresh from the globals each
// time.
void registra_tela_situacao_cheque_contas_receber() {
    registerScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"), kTituloGate,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcons_situacao_cheque_contas_receber>(pai);
                   });
}

}  // namespace zx
