/*
 * Drives a grid of payable titles held in an in-memory dataset: loading, sorting, filtering,
 * colouring and marking the rows, and acting on the one at the cursor. Clicks, keys and popup
 * choices lead to one handler per action, which checks the row, leaves its key in session-wide
 * variables, opens another window and then reloads through the derived window's `filtra`. That
 * reload is expected to come back through `abreTitulos`, which applies the filter in `filtro_` and
 * the order in `indice_` again, so both outlive it. The screen parts must be built before the
 * first load and before rights are applied, because both use the widgets without testing for null.
 */
#include "finance/payables/grade_contas_pagar.h"

#include "finance/payables/rotinas_pagar.h"
#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "sales/botao_janela.h"
#include "sales/repasse_titulos.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>

#include <algorithm>

namespace zx::pagar {
namespace {

// One view choice. Its position in the array below serves as the radio button's id and must agree
// with `kVistaPendentes` (0) and `kVistaPagos` (1), so rows can't be reordered alone.
struct VistaPagar {
    const char* nome;
    const char* legenda;
    int tecla;
};
constexpr std::array<VistaPagar, 3> kVistasPagar{{
    {"rbpendentes", "( F7 ) Exibir Somente os Pendentes", Qt::Key_F7},
    {"rbpagos", "( F8 ) Exibir Somente os Já Pagos", Qt::Key_F8},
    {"rbtodos", "( F9 ) Exibir todos os Títulos", Qt::Key_F9},
}};

// One sort order: `campos` lists the key columns parted by semicolons, and `descendentes` names
// those among them that run downwards. An empty `descendentes` sorts every key upwards.
struct OrdemPagar {
    const char* nome;
    const char* campos;
    const char* descendentes;
};
// The keys after the first break ties. With IDXEMISSAO the newest issue date comes first, and
// titles issued on the same day follow by document, series, number and instalment, all upwards.
// The due date has two entries over the same columns, so that `escolheVista` can turn the whole
// order round by swapping names.
constexpr std::array<OrdemPagar, 14> kOrdensPagar{{
    {"IDXDOCUMENTO", "DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXNUMERO", "NUMERO;DOCUMENTO;SERIE;PARCELA", ""},
    {"IDXSERIE", "SERIE;DOCUMENTO;NUMERO;PARCELA", ""},
    {"IDXPARCELA", "PARCELA;DOCUMENTO;SERIE;NUMERO", ""},
    {"IDXEMISSAO", "EMISSAO;DOCUMENTO;SERIE;NUMERO;PARCELA", "EMISSAO"},
    {"IDXVENCIMENTO", "VENCIMENTO;DOCUMENTO;NUMERO;SERIE;PARCELA", ""},
    {"IDXVENCIMENTO_DECRESCENTE", "VENCIMENTO;DOCUMENTO;NUMERO;SERIE;PARCELA",
     "VENCIMENTO;DOCUMENTO;NUMERO;SERIE;PARCELA"},
    {"IDXVALOR", "VALOR;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXDATA_PAGAMENTO", "ULTIMA_DATA_PAGAMENTO;DOCUMENTO;SERIE;NUMERO;PARCELA",
     "ULTIMA_DATA_PAGAMENTO"},
    {"IDXSALDO", "SALDO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXNOME_FORNECEDOR", "NOME_FORNECEDOR;EMISSAO;DOCUMENTO;SERIE;NUMERO;PARCELA", "EMISSAO"},
    {"IDXVALOR_PAGO", "VALOR_PAGO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXJUROS_PAGO", "JUROS_PAGO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXDESCONTO_CONCEDIDO", "DESCONTO_CONCEDIDO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
}};

// Column titles and their orders; the other titles keep the order in use.
constexpr std::array<std::pair<const char*, const char*>, 12> kOrdemColunaPagar{{
    {"DOCUMENTO", "IDXDOCUMENTO"},
    {"NUMERO", "IDXNUMERO"},
    {"SERIE", "IDXSERIE"},
    {"PARCELA", "IDXPARCELA"},
    {"EMISSAO", "IDXEMISSAO"},
    {"VALOR", "IDXVALOR"},
    {"ULTIMA_DATA_PAGAMENTO", "IDXDATA_PAGAMENTO"},
    {"SALDO", "IDXSALDO"},
    {"NOME_FORNECEDOR", "IDXNOME_FORNECEDOR"},
    {"VALOR_PAGO", "IDXVALOR_PAGO"},
    {"JUROS_PAGO", "IDXJUROS_PAGO"},
    {"DESCONTO_CONCEDIDO", "IDXDESCONTO_CONCEDIDO"},
}};

// The due date has no row in the table above, so its order can't be found there; `pagos` goes
// along to the shared helper for that. An empty answer means the column has no order of its own.
std::string ordem_coluna_pagar(const std::string& campo, bool pagos) {
    return ordem_da_coluna(campo, pagos, kOrdemColunaPagar);
}

const QColor kRoxoPagar(128, 0, 128);

// The city is joined from the left, so a person without a registered city is still found, with
// city and state null.
constexpr const char* kSqlFornecedorPagar =
    R"sql(SELECT P.CADASTRO, P.NOME, P.FOR_NOME_CONTATO_FINANCEIRO, P.FONE_01, P.FAX, P.ENDERECO, P.BAIRRO,
 P.CNPJ_CPF, C.NOME NOME_CIDADE, C.ESTADO FROM CAD_PESSOA P LEFT JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE
 WHERE P.CADASTRO = :CADASTRO)sql";

// Days late of the current row: a title owing counts up to `hoje`, a paid one up to its last
// payment; below 1 it stays empty.
void calcula_dias_atraso(db::ClientDataSet& t, const QDate& hoje) {
    const QDate vencimento = t.fieldByName("VENCIMENTO").asDate();
    // The balance decides which end date counts. Due on 10 March with 50.00 owing and `hoje` 13
    // March gives 3; the same title settled by a last payment on 9 March gives -1, which is stored
    // as null.
    const QDate ate = t.fieldByName("SALDO").asFloat() > 0
                          ? hoje
                          : t.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
    // A missing due date or payment date counts as 0 days and so also ends as null, not as a
    // number worked out from an invalid date.
    const qint64 dias = vencimento.isValid() && ate.isValid() ? vencimento.daysTo(ate) : 0;
    t.fieldByName("DIAS_ATRAZO")
        .setValue(dias >= 1 ? db::Value(static_cast<int>(dias)) : db::Value());
}

// A row's text: red while it owes past its due date, purple once paid, the grid's own when
// marked or otherwise.
QColor cor_titulo(const ModeloOrdemAzul& modelo, int linha, const QDate& hoje) {
    // The mark is tested first, so a marked row keeps the grid's own colour even when it is late.
    // An invalid colour stands for "no colour of its own".
    if (modelo.valor(linha, "SELECIONA_REGISTRO").asString() == QLatin1String("2")) {
        return {};
    }
    // Tested before the due date: a settled title stays purple however late it was paid.
    if (modelo.valor(linha, "SALDO").asDouble() <= 0) {
        return kRoxoPagar;
    }
    // The comparison is strict, so a title due today is not late yet.
    if (hoje > modelo.valor(linha, "VENCIMENTO").asDate()) {
        return QColor(Qt::red);
    }
    return {};
}

}  // namespace

// Must run on an open dataset, since it asks which columns are there, and again after each
// reopening. `ativa` is put in force last, once the orders exist.
void define_ordens_titulos_pagar(db::ClientDataSet& titulos, const std::string& ativa) {
    for (const OrdemPagar& o : kOrdensPagar) {
        // An order over a column the grid lacks (the supplier's name of one supplier's list)
        // is left out.
        const QStringList campos = QString::fromLatin1(o.campos).split(QLatin1Char(';'));
        // One absent column drops the whole order. Without NOME_FORNECEDOR in the rows,
        // IDXNOME_FORNECEDOR is not added, though its other five columns may be present.
        if (std::all_of(campos.begin(), campos.end(), [&](const QString& c) {
                return titulos.findField(c.toStdString()) != nullptr;
            })) {
            titulos.addIndex(o.nome, o.campos, o.descendentes);
        }
    }
    titulos.setIndexName(ativa);
}

PainelFornecedorPagar monta_painel_fornecedor_pagar(QWidget* pai, QGridLayout* grade, int linha) {
    // Puts a caption in `coluna` and its field in the next one, `largura` columns wide. The panel
    // thus fills columns 0 to 5: the name's caption sits in 2 and its field spans 3 to 5. `linha`
    // is captured by reference, so each increment below moves the later pairs down a row.
    const auto par = [&](const QString& legenda, const char* nome, int coluna, int largura = 1) {
        grade->addWidget(new QLabel(legenda, pai), linha, coluna);
        QLineEdit* e = campo_janela(pai, nome, true);
        grade->addWidget(e, linha, coluna + 1, 1, largura);
        return e;
    };
    PainelFornecedorPagar p;
    p.codigo = par(QStringLiteral("Fornecedor"), "lblfornecedor", 0);
    p.nome = par(QStringLiteral("Razão Social / Nome do Fornecedor"), "lblnome_fornecedor", 2, 3);
    ++linha;
    p.contato = par(QStringLiteral("Contato Depto Financeiro"), "lblcontato_financeiro", 0);
    p.fone = par(QStringLiteral("Fone 01"), "lblfone_01", 2);
    p.fax = par(QStringLiteral("Fax"), "lblfax", 4);
    ++linha;
    p.endereco = par(QStringLiteral("Endereço / Bairro"), "lblendereco", 0);
    p.cidade = par(QStringLiteral("Cidade"), "lblcidade", 2);
    p.cnpj = par(QStringLiteral("CNPJ / CPF"), "lblcnpj_cpf", 4);
    return p;
}

void mostra_fornecedor_pagar(const PainelFornecedorPagar& p, int fornecedor) {
    db::Statement s(dm->Firebird, kSqlFornecedorPagar);
    s.param("CADASTRO") = fornecedor;
    s.execute();
    // With no such person, every read below yields an empty text, which wipes what the panel
    // showed for the previous supplier.
    const bool achou = s.next();
    const auto campo = [&](const char* nome) {
        return achou ? s.fieldByName(nome).asString() : QString();
    };
    p.codigo->setText(campo("CADASTRO"));
    p.nome->setText(campo("NOME"));
    p.contato->setText(campo("FOR_NOME_CONTATO_FINANCEIRO"));
    p.fone->setText(campo("FONE_01"));
    p.fax->setText(campo("FAX"));
    p.cnpj->setText(campo("CNPJ_CPF"));
    // Address " - " district; a part the person lacks leaves no dangling dash.
    QStringList endereco;
    for (const char* parte : {"ENDERECO", "BAIRRO"}) {
        if (!campo(parte).trimmed().isEmpty()) {
            endereco << campo(parte);
        }
    }
    p.endereco->setText(endereco.join(QStringLiteral(" - ")));
    // The state is shown only behind a city name; without one the field stays empty instead of
    // reading " - " and a state.
    p.cidade->setText(achou && !campo("NOME_CIDADE").isEmpty()
                          ? campo("NOME_CIDADE") + QStringLiteral(" - ") + campo("ESTADO")
                          : QString());
}

// ---- the window

JanelaContasPagar::JanelaContasPagar(QWidget* pai, const QString& nome, const QString& titulo,
                                     JanelaPagar janela)
    : ui::Janela(pai), provTitulos_(dm->Firebird, "MOV_CONTAS_PAGAR"), janela_(janela) {
    setObjectName(nome);
    setWindowTitle(titulo);
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    fornecedor_selecionado = 0;
    // The dataset holds the provider's address. `provTitulos_` is declared before `titulos_`, so
    // it is destroyed after it and the address stays good throughout.
    titulos_.setProvider(&provTitulos_);
    // The handler reads `hoje_` at the time of each calculation, not now; `abreTitulos` has to set
    // it before it opens the rows.
    titulos_.onCalcFields = [this](db::ClientDataSet& t) { calcula_dias_atraso(t, hoje_); };
}

JanelaContasPagar::~JanelaContasPagar() {
    // Hidden first, so that nothing of the clean-up below is seen on screen.
    hide();
    // Destructors must not let an exception out, hence the wrapper around steps that work on the
    // dataset and may fail.
    limpa_sem_falha([this] {
        descartaPendentes();
        titulos_.setFiltered(false);
    });
    // The grid goes before the dataset closes. Left to Qt it would be deleted with the other
    // children by the base class, after the member `titulos_` is already gone, while its model
    // still refers to it.
    delete grade_;
    titulos_.close();
    libera_memoria_processo();
}

// Creates `popup_`, so it has to run before `montaPopup` and `itemPopup`, which add their choices
// to it.
void JanelaContasPagar::montaGrade() {
    grade_ = nova_grade_titulos("dbcontas_pagar", this);
    grade_->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pm_opcao"));
    connect(grade_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup_->popup(grade_->viewport()->mapToGlobal(p)); });
    connect(grade_, &QTableView::doubleClicked, this,
            [this] { executa([this] { baixaSeHabilitado(); }); });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        executa([this, coluna] {
            // Days late order nothing; any other title paints itself blue.
            const std::string campo = modelo_->colunas().at(static_cast<std::size_t>(coluna)).campo;
            // The column is calculated from today's date and the payment, and no entry of the
            // order table uses it; the click leaves both the order and the blue title alone.
            if (campo == "DIAS_ATRAZO") {
                return;
            }
            // The view is passed because the order of a column may depend on whether paid titles
            // are shown.
            const std::string ordem = ordem_coluna_pagar(campo, vista() == kVistaPagos);
            if (!ordem.empty()) {
                // Kept in the member as well as set on the dataset, since the next reload clears
                // the dataset's order and takes it from `indice_` again.
                indice_ = ordem;
                titulos_.setIndexName(indice_);
                modelo_->recarrega();
            }
            modelo_->pintaOrdem(coluna);
            ui::FonteDados::avisaMudanca(titulos_);
        });
    });
}

QHBoxLayout* JanelaContasPagar::montaVistas(std::initializer_list<const char*> dicas) {
    auto* vistas = new QHBoxLayout;
    grupo_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < kVistasPagar.size(); ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kVistasPagar[i].legenda), this);
        r->setObjectName(QString::fromLatin1(kVistasPagar[i].nome));
        // Sends the button's events through `eventFilter`, which paints the choice under the
        // mouse.
        r->installEventFilter(this);
        grupo_->addButton(r, static_cast<int>(i));
        vistas->addWidget(r);
    }
    // `idClicked` answers to clicks and not to `setChecked`, so neither this line nor the one in
    // `escolheVista` starts a load by itself.
    grupo_->button(kVistaPendentes)->setChecked(true);
    connect(grupo_, &QButtonGroup::idClicked, this,
            [this](int i) { executa([this, i] { escolheVista(i); }); });
    vistas->addStretch();
    for (const char* dica : dicas) {
        auto* l = new QLabel(QString::fromUtf8(dica), this);
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        vistas->addWidget(l);
    }
    return vistas;
}

int JanelaContasPagar::montaReferencias(QGridLayout* grade, int linha, int largura) {
    // Each tuple carries the address of a member, so the assignment through `campo` fills
    // `referencia_` and `observacao_`. `linhaMudou` writes to both, which makes this call
    // necessary before the first load.
    for (auto [legenda, nome, campo] : {std::tuple{"Referência", "lblreferencia", &referencia_},
                                        std::tuple{"Observação", "lblobservacao", &observacao_}}) {
        grade->addWidget(new QLabel(QString::fromUtf8(legenda), this), linha, 0);
        *campo = campo_janela(this, nome, true);
        grade->addWidget(*campo, linha++, 1, 1, largura);
    }
    return linha;
}

QHBoxLayout* JanelaContasPagar::montaBotoes(const QString& filtro) {
    auto* botoes = new QHBoxLayout;
    // These three are kept in members because the rights switch them on and off; the other four
    // are always enabled here and need no handle.
    btnbaixar_ =
        botao_janela(this, "btnbaixar", QStringLiteral("Baixar"), [this] { btnbaixarClick(); });
    btnalterar_ =
        botao_janela(this, "btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
    btnexcluir_ =
        botao_janela(this, "btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); });
    // The order of this list is the order on screen, and the elements not kept in members are
    // created as it is read.
    for (QPushButton* b :
         {btnbaixar_, btnalterar_, btnexcluir_,
          botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"),
                       [this] { btnimprimirClick(); }),
          botao_janela(this, "btnfiltro", filtro, [this] { btnfiltroClick(); }),
          botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }),
          botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); })}) {
        botoes->addWidget(b);
    }
    return botoes;
}

QAction* JanelaContasPagar::itemPopup(const char* nome, const QString& legenda,
                                      std::function<void()> acao) {
    return item_popup(popup_, nome, legenda, std::move(acao));
}

void JanelaContasPagar::montaPopup(const std::array<const char*, 5>& legendas,
                                   const char* documento) {
    // Ties a caption, by position in `legendas`, to a method of this class. The three settlements
    // are kept in members for `habilitaPorDireitos`; marking and viewing the document don't depend
    // on the right to save.
    const auto item = [&](std::size_t i, const char* nome, void (JanelaContasPagar::*acao)()) {
        return itemPopup(nome, QString::fromUtf8(legendas[i]), [this, acao] { (this->*acao)(); });
    };
    item(0, "pm_seleciona_registro", &JanelaContasPagar::seleciona);
    mnidinheiro_ = item(1, "pm_pagamento_dinheiro", &JanelaContasPagar::pagamentoDinheiro);
    mnicheque_empresa_ =
        item(2, "pm_pagamento_cheque_empresa", &JanelaContasPagar::pagamentoChequeEmpresa);
    mnicheque_cliente_ =
        item(3, "pm_pagamento_cheque_cliente", &JanelaContasPagar::pagamentoChequeCliente);
    item(4, documento, &JanelaContasPagar::visualizaDocumento);
}

void JanelaContasPagar::defineTeclasComuns() {
    defineTecla(Qt::Key_F2, [this] { abre(QStringLiteral("frmcons_produto_individual")); });
    // Opened from the keyboard, the menu has no mouse position to follow, so it takes a fixed
    // point of the screen.
    defineTecla(Qt::Key_F6, [this] { popup_->popup(QPoint(200, 200)); });
    // The same table that made the radio buttons gives the keys, so the key of entry `i` always
    // chooses button `i`.
    for (std::size_t i = 0; i < kVistasPagar.size(); ++i) {
        defineTecla(kVistasPagar[i].tecla, [this, i] { escolheVista(static_cast<int>(i)); });
    }
    defineTecla(
        Qt::Key_H, [this] { historico(); }, Qt::ControlModifier);
    // Bound to an empty action: the key reaches no deletion in this window.
    defineTecla(
        Qt::Key_Delete, [] {}, Qt::ControlModifier);
    // Enter on the grid settles the title at the cursor; elsewhere it moves on.
    for (const int t : {Qt::Key_Return, Qt::Key_Enter}) {
        defineTecla(t, [this] {
            if (focusWidget() == grade_) {
                baixaSeHabilitado();
            } else {
                focusNextChild();
            }
        });
    }
}

// Needs the buttons and the popup in place. The enabled state set here is more than looks:
// `baixaSeHabilitado` and the three settlement methods read it back as the test of the right to
// save.
void JanelaContasPagar::habilitaPorDireitos() {
    for (QWidget* w : {static_cast<QWidget*>(btnbaixar_), static_cast<QWidget*>(btnalterar_)}) {
        w->setEnabled(permite_gravar_tela);
    }
    for (QAction* a : {mnidinheiro_, mnicheque_empresa_, mnicheque_cliente_}) {
        a->setEnabled(permite_gravar_tela);
    }
    btnexcluir_->setEnabled(permite_excluir_tela);
}

bool JanelaContasPagar::eventFilter(QObject* alvo, QEvent* evento) {
    // Only paints; the event is then handed on, so the radio button still gets its clicks and
    // keys.
    pinta_escolha_sob_mouse(grupo_, alvo, evento);
    return ui::Janela::eventFilter(alvo, evento);
}

// ---- the grid

void JanelaContasPagar::abreTitulos(const std::function<void(db::Provider&)>& poeParametros) {
    {
        // The grid reads the list once, when the reload is through. Opened unordered and
        // unfiltered, filtered, then sorted once: many rows are not ordered again at each step.
        ui::FonteDados::Pausa pausa(titulos_);
        // Order and filter are taken off before closing, and come back below from `indice_` and
        // `filtro_`, so a caller only has to change those members and reload.
        titulos_.setIndexName({});
        titulos_.setFiltered(false);
        titulos_.close();
        // Set before `open`, as the days late are calculated against it. All rows of one load are
        // measured against the same day, even if midnight passes meanwhile.
        hoje_ = relogio().date();
        poeParametros(provTitulos_);
        titulos_.open();
        titulos_.setFilter(filtro_);
        // An empty filter text switches filtering off instead of being evaluated as a condition.
        titulos_.setFiltered(!filtro_.empty());
        define_ordens_titulos_pagar(titulos_, indice_);
        titulos_.first();
        // Built once, at the first load, and reused by later ones. `defineColunas` must have been
        // called by then: columns set afterwards never reach the model.
        if (!modelo_) {
            modelo_ = new ModeloOrdemAzul(titulos_, grade_);
            modelo_->defineMarca("SELECIONA_REGISTRO");
            modelo_->defineColunas(colunas_);
            ui::ligaGrade(grade_, modelo_);
            // While a query runs the cursor moves through rows the user didn't choose, so the
            // detail fields are left alone until it ends.
            connect(modelo_, &ui::ModeloGrade::linhaAtualMudou, this, [this](int) {
                if (!consulta_em_andamento) {
                    linhaMudou();
                }
            });
            // Takes the clock's date at each painting, not `hoje_`: a window left open overnight
            // can turn a row red before its days late are counted again.
            modelo_->corLinha = [this](int linha) {
                return cor_titulo(*modelo_, linha, relogio().date());
            };
        }
    }
    // Finds the title to paint from the order in force, which `escolheVista` may have changed
    // without a click on any title. If no column matches, -1 is passed and no column is named as
    // the sorted one.
    int azul = -1;
    for (std::size_t i = 0; i < modelo_->colunas().size(); ++i) {
        if (ordem_coluna_pagar(modelo_->colunas()[i].campo, vista() == kVistaPagos) == indice_) {
            azul = static_cast<int>(i);
        }
    }
    modelo_->pintaOrdem(azul);
}

void JanelaContasPagar::linhaMudou() {
    // Without a current row there are no values to read, so both fields are emptied rather than
    // left with the last title's text.
    const bool nada = vazio();
    referencia_->setText(nada ? QString() : titulos_.fieldByName("REFERENCIA").asString());
    observacao_->setText(nada ? QString() : titulos_.fieldByName("OBSERVACAO").asString());
}

void JanelaContasPagar::descartaPendentes() {
    if (titulos_.active()) {
        // An edit still open is dropped first, and then the changes already posted in memory, such
        // as the marks made by `seleciona`. None of them is sent to the database.
        titulos_.cancel();
        if (titulos_.changeCount() > 0) {
            titulos_.cancelUpdates();
        }
    }
    descarta_historico_pendente();
}

int JanelaContasPagar::vista() const {
    // The group answers -1 when no button is checked; that counts as the pending view.
    return std::max(0, grupo_->checkedId());
}

bool JanelaContasPagar::vazio() {
    // Tests for an open dataset first, so it can be called before the first load.
    return !titulos_.active() || titulos_.isEmpty();
}

void JanelaContasPagar::escolheVista(int i) {
    // Needed when the call comes from a key or from "Limpar", where no click has checked the
    // button.
    grupo_->button(i)->setChecked(true);
    // The due date's order follows the view: the paid ones from the latest.
    if (i == kVistaPagos && indice_ == "IDXVENCIMENTO") {
        indice_ = "IDXVENCIMENTO_DECRESCENTE";
    } else if (i != kVistaPagos && indice_ == "IDXVENCIMENTO_DECRESCENTE") {
        indice_ = "IDXVENCIMENTO";
    }
    filtra();
}

void JanelaContasPagar::btnlimparClick() {
    // The member is emptied before the reload in `escolheVista`; otherwise `abreTitulos` would put
    // the old filter back.
    filtro_.clear();
    titulos_.setFiltered(false);
    escolheVista(kVistaPendentes);
}

void JanelaContasPagar::btnfiltroClick() {
    const bool empresa = janela_ == JanelaPagar::Empresa;
    // The dialog answers through this shared variable. Emptied beforehand, it stays empty when the
    // dialog is given up, and the filter already in force is kept.
    filtro_relatorio.clear();
    abreOuAvisa(empresa ? QStringLiteral("frmmov_contas_pagar_opcao_filtro")
                        : QStringLiteral("frmmov_contas_pagar_filtro"),
                empresa ? QStringLiteral("Opção de Filtro das Contas a Pagar...")
                        : QStringLiteral("Filtro das Contas a Pagar do Fornecedor"));
    if (!filtro_relatorio.trimmed().isEmpty()) {
        titulos_.cancel();
        filtro_ = filtro_relatorio.toStdString();
        filtra();
    }
    // Emptied again, because `historico` and other windows pass their own filters through the same
    // variable.
    filtro_relatorio.clear();
}

// ---- windows opened from here

void JanelaContasPagar::restaura() {
    restaura_tela(dm->Firebird, *this);
}

bool JanelaContasPagar::abre(const QString& tela) {
    const bool aberta = abreTela(tela, this);
    // The opened window may have changed the session-wide caption, rights and screen code. They
    // are set back even if it didn't open, and before the caller goes on to test rights or reload.
    restaura();
    return aberta;
}

bool JanelaContasPagar::abreOuAvisa(const QString& tela, const QString& titulo) {
    const bool aberta = abre_tela_ou_avisa(tela, titulo, this);
    restaura();
    return aberta;
}

void JanelaContasPagar::abreOpcaoImpressao() {
    abreOuAvisa(QStringLiteral("frmmov_contas_pagar_opcao_impressao"),
                QStringLiteral("Opções de Impressão"));
}

void JanelaContasPagar::historico() {
    if (vazio()) {
        return;
    }
    // The shared variable carries the filter for this title's history to the window opened next,
    // and is emptied once that closes.
    filtro_relatorio = monta_filtro_historico_registro(titulos_);
    abre(QStringLiteral("frmcons_historico_sistema"));
    filtro_relatorio.clear();
}

// ---- actions on the title at the cursor

// A cheque row, then no title: "Impossível <acao> o Cheque", "Não Existem Títulos a serem ...".
bool JanelaContasPagar::recusa(const char* acao, const char* nao_existem) {
    // The cheque comes first, so a cheque row with number 0 gets the cheque's message. True means
    // refused with the message already shown; the caller just returns. Refusing to settle at the
    // desk reads "... Impossível Baixar o Cheque no Contas a Pagar."
    if (!vazio() && titulos_.fieldByName("DOCUMENTO").asString() == QLatin1String("CH")) {
        mostra_mensagem(QStringLiteral("O Registro Selecionado é um Cheque Emitido. Impossível ") +
                        QString::fromUtf8(acao) + QStringLiteral(" o Cheque no Contas a Pagar") +
                        (janela_ == JanelaPagar::Empresa ? QStringLiteral(".") : QString()));
        return true;
    }
    // A row numbered below 1 is treated as no title at all.
    if (vazio() || titulos_.fieldByName("NUMERO").asInteger() < 1) {
        mostra_mensagem(QStringLiteral("Não Existem Títulos a serem ") +
                        QString::fromUtf8(nao_existem) + QStringLiteral(". Verifique..."));
        return true;
    }
    return false;
}

// The mark lives in memory; the desk also stamps the time of it, which its next settlement writes.
void JanelaContasPagar::seleciona() {
    if (recusa("Selecionar", "Selecionados")) {
        return;
    }
    const bool empresa = janela_ == JanelaPagar::Empresa;
    // Tested before the mark is looked at, so a title without balance can't be marked, nor can its
    // mark be changed here.
    if (titulos_.fieldByName("SALDO").asFloat() <= 0) {
        mostra_mensagem(
            QStringLiteral(
                "Esse Título já se encontra Liquidado. Impossível Selecionar o Registro") +
            (empresa ? QStringLiteral(".") : QString()));
        return;
    }
    // The choice is a toggle: "2" becomes null and anything else becomes "2", the value
    // `cor_titulo` looks for.
    const bool marcado =
        titulos_.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
    titulos_.edit();
    titulos_.fieldByName("SELECIONA_REGISTRO")
        .setValue(marcado ? db::Value() : db::Value(QStringLiteral("2")));
    if (empresa) {
        titulos_.fieldByName("DATA_ALTERACAO").setValue(db::Value(relogio()));
    }
    titulos_.post();
}

void JanelaContasPagar::baixaSeHabilitado() {
    // Double click and Enter don't pass through the button, so a user without the right to save
    // must be stopped here.
    if (btnbaixar_->isEnabled()) {
        btnbaixarClick();
    }
}

void JanelaContasPagar::btnbaixarClick() {
    if (recusa("Baixar", "Baixados")) {
        return;
    }
    // The settlement window gets no title as an argument; it works on the key left here, which
    // must therefore be stored before it opens.
    guarda_titulo_pagar_selecionado(titulos_);
    baixa_gravada = false;
    abreOuAvisa(QStringLiteral("frmmov_contas_pagar_baixa_titulo"),
                QStringLiteral("Baixa do Contas a Pagar"));
    if (verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
        abreOpcaoImpressao();
    }
    // Reloads so that balance, days late and colour follow what was just settled.
    filtra();
}

void JanelaContasPagar::btnalterarClick() {
    if (recusa("Alterar", "Alterados")) {
        return;
    }
    guarda_titulo_pagar_selecionado(titulos_);
    abreOuAvisa(QStringLiteral("frmmov_contas_pagar_alteracao"),
                QStringLiteral("Alteração do Título do Fornecedor"));
    filtra();
}

void JanelaContasPagar::btnimprimirClick() {
    // An empty list still opens the print options, only without a title handed over.
    if (!vazio()) {
        guarda_titulo_pagar_selecionado(titulos_, true);
    }
    abreOpcaoImpressao();
}

// The warning weighs what the title's stored rows paid now, not what the grid read.
void JanelaContasPagar::btnexcluirClick() {
    if (recusa("Excluir", "Excluídos")) {
        return;
    }
    // `valor_pago_titulo_pagar` takes no argument and reads the stored key, so the key comes
    // first.
    guarda_titulo_pagar_selecionado(titulos_);
    if (valor_pago_titulo_pagar() > 0) {
        mostra_mensagem(
            QStringLiteral("O Título do Fornecedor já foi Pago Parcialmente ou Integralmente.\r"
                           "Excluíndo o Título, o sistema irá Estornar os Pagamentos Efetuados."));
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas realmente Excluir o Título do Fornecedor ?"))) {
        return;
    }
    // Stored again after the messages, and once more before the deletion, so that each step works
    // on the row at the cursor whatever ran in between.
    guarda_titulo_pagar_selecionado(titulos_);
    tipo_movimento_cheque = QStringLiteral("Parcela Contas Pagar");
    // Cleared before the cheque window opens: an answer left over from an earlier window must not
    // count as consent. The title is deleted only if it comes back true.
    confirmado = false;
    abre(QStringLiteral("frmcons_situacao_cheque_contas_pagar"));
    if (confirmado) {
        guarda_titulo_pagar_selecionado(titulos_);
        exclui_titulo_pagar();
    }
    // Reached also when the cheque window was given up; only a "no" to the question above leaves
    // without reloading.
    filtra();
}

void JanelaContasPagar::visualizaDocumento() {
    if (vazio()) {
        return;
    }
    if (janela_ == JanelaPagar::Fornecedor) {
        guarda_titulo_pagar_selecionado(titulos_);
    }
    const QString doc = titulos_.fieldByName("DOCUMENTO").asString();
    const int numero = titulos_.fieldByName("NUMERO").asInteger();
    // Looked up by company, supplier, series and invoice number. If the supplier's invoice 5512
    // was entered as number 87, the window gets 87. With no match it gets 0 and still opens. The
    // other documents carry their own number in the title and need no search; a code not listed
    // opens nothing.
    if (doc == QLatin1String("NF")) {
        // The title carries the supplier's invoice number; the window opens on the entry's own.
        db::Statement s(
            dm->Firebird,
            "SELECT FIRST 1 NUMERO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND "
            "FORNECEDOR = :FORNECEDOR AND SERIE_NOTA_FISCAL = :SERIE AND NUMERO_NOTA_FISCAL = "
            ":NUMERO");
        s.param("EMPRESA") = empresa_atual;
        s.param("FORNECEDOR") = titulos_.fieldByName("FORNECEDOR").asInteger();
        s.param("SERIE") = titulos_.fieldByName("SERIE").asString();
        s.param("NUMERO") = numero;
        s.execute();
        numero_documento = s.next() ? s.fieldByName("NUMERO").asInteger() : 0;
        abreOuAvisa(QStringLiteral("frmmov_nota_fiscal_compra"),
                    QStringLiteral("Nota Fiscal de Compra"));
    } else if (doc == QLatin1String("DS")) {
        numero_documento = numero;
        abreOuAvisa(QStringLiteral("frmmov_despesa"), QStringLiteral("Lançamento das Despesas"));
    } else if (doc == QLatin1String("OC")) {
        numero_documento = numero;
        abreOuAvisa(QStringLiteral("frmmov_ordem_compra"), QStringLiteral("Ordem de Compra"));
    } else if (doc == QLatin1String("NE")) {
        // A sales invoice needs its series and model besides the number, so all of them are set
        // before the window opens.
        serie_documento = titulos_.fieldByName("SERIE").asString();
        numero_documento = numero;
        texto_retorno.clear();
        modelo_documento_fiscal = QStringLiteral("NFe");
        abreOuAvisa(QStringLiteral("frmmov_nota_fiscal_venda"),
                    QStringLiteral("Nota Fiscal de Venda"));
    } else if (doc == QLatin1String("CH")) {
        numero_documento = numero;
        abreOuAvisa(QStringLiteral("frmmov_cheque_emitido"),
                    QStringLiteral("Lançamento dos Cheques Emitidos"));
    }
}

// ---- bulk settlements

void JanelaContasPagar::depoisDaBaixa(ResultadoBaixa r) {
    restaura();
    // Marks exist only in memory and a reload loses them. When the user gives up the rows are left
    // as they are, so the same marked titles can be tried again.
    if (!r.desistencia) {
        filtra();
    }
    // Unlike the reload, printing is offered only if something was written; the company parameter
    // is not even looked up otherwise.
    if (r.gravada && verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
        abreOpcaoImpressao();
    }
}

void JanelaContasPagar::pagamentoDinheiro() {
    // The menu choice's state stands for the right to save. `opcoesBaixa` is virtual, so each
    // window can run the same settlement with its own options.
    if (mnidinheiro_->isEnabled()) {
        depoisDaBaixa(baixa_titulos_pagar_dinheiro(this, titulos_, opcoesBaixa()));
    }
}

void JanelaContasPagar::pagamentoChequeEmpresa() {
    if (mnicheque_empresa_->isEnabled()) {
        depoisDaBaixa(baixa_titulos_pagar_cheque_empresa(this, titulos_, opcoesBaixa()));
    }
}

void JanelaContasPagar::pagamentoChequeCliente() {
    if (mnicheque_cliente_->isEnabled()) {
        depoisDaBaixa(baixa_titulos_pagar_cheque_cliente(this, titulos_, opcoesBaixa()));
    }
}

}  // namespace zx::pagar
