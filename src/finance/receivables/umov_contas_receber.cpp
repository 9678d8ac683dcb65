// The receivables window: the customer's titles with their days late, interest and balance to
// the calculation date, the sums and limits, the customer's cheques by status, and the actions
// that hand the title at the cursor to the settlement, alteration, print and other windows.

#include "finance/receivables/umov_contas_receber.h"

#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/saida_spc.h"

#include "app/lista_titulos_receber.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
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
#include "forms/aciona_impressao_dos.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"
#include "sales/repasse_titulos.h"
#include "sales/rotinas_venda.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace zx {
namespace {

const QString kTituloReceber = QStringLiteral("Contas a Receber");
const QString kNumeroSequencial = QStringLiteral("Número Sequencial do Sistema");

// One status at a time, for one customer of one company. The left join keeps cheques whose bank is
// not registered, and NUMERO settles the order of cheques due on the same day.
constexpr const char* kSqlCheques =
    R"sql(SELECT CH.NUMERO, CH.TITULAR, B.DESCRICAO NOME_BANCO, CH.NUMERO_CHEQUE, CH.VENCIMENTO, CH.VALOR,
 CH.STATUS FROM MOV_CHEQUE_RECEBIDO CH LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO
 WHERE CH.EMPRESA = :EMPRESA AND CH.CLIENTE = :CLIENTE AND CH.STATUS = :STATUS ORDER BY CH.VENCIMENTO, CH.NUMERO)sql";

// The advance balance is that of the account named by the customer's highest-numbered advance in
// the current company; without an advance the subselect is null. The person row itself is not tied
// to a company.
constexpr const char* kSqlCliente =
    R"sql(SELECT P.CADASTRO, P.NOME, P.CNPJ_CPF, P.FONE_01, P.CELULAR, P.FOR_NOME_CONTATO_FINANCEIRO,
 P.CLI_LIMITE_DEBITO_CREDIARIO, P.CLI_LIMITE_DEBITO_CHEQUE, P.CLI_NAO_COBRAR_JUROS_MENSAL, P.CLI_SPC,
 (SELECT FIRST 1 C.SALDO FROM MOV_ADIANTAMENTO_RECEBIMENTO A
   JOIN CAD_CONTA C ON C.EMPRESA = A.EMPRESA AND C.CADASTRO = A.CONTA_ADIANTAMENTO
  WHERE A.EMPRESA = :EMPRESA AND A.CLIENTE = P.CADASTRO ORDER BY A.NUMERO DESC) SALDO_CONTA_ADIANTAMENTO
 FROM CAD_PESSOA P WHERE P.CADASTRO = :CLIENTE)sql";

// Asks the procedure for one customer's payments on one date; mostraPagoDia reads a single row of
// it, and takes a missing row as 0.
constexpr const char* kSqlTroco =
    R"sql(SELECT VALOR_PAGO FROM PRO_MOV_IT_CONTAS_RECEBER('Troco', :E_EMPRESA, NULL, NULL, :E_CLIENTE, NULL,
 NULL, NULL, :E_DATA_PAGAMENTO))sql";

struct Lista {
    const char* nome;
    const char* legenda;
    const char* evento;
    int tecla;
};
// The position here is the radio button's id and the index used by escolheLista, and evento goes
// as it stands to the list's E_EVENTO parameter. Other methods test for position 1 to recognise
// the paid titles, so the order can't change without them.
const std::array<Lista, 3> kListas{{{"rbpendentes", "( F7 ) Exibir Somente os Pendentes", "Pendente", Qt::Key_F7},
                                    {"rbpagos", "( F8 ) Exibir Somente os Já Pagos", "Pago", Qt::Key_F8},
                                    {"rbtodos", "( F9 ) Exibir todos os Títulos", "Todos", Qt::Key_F9}}};

struct ListaCheque {
    const char* nome;
    const char* legenda;
    const char* status;
};
// The position is the button id. The status is compared with the column as text, accents included,
// so it must match what is stored, unlike the legend, which is free text.
const std::array<ListaCheque, 4> kListasCheque{{{"rbcheque_pendente", "Exibir Somente os Pendentes", "Pendente"},
                                                {"rbcheque_repassado", "Exibir Somente os Repassados", "Repassado"},
                                                {"rbcheque_deposito_liberado", "Exibir Depósitos Liberados",
                                                 "Depósito Liberado"},
                                                {"rbcheque_deposito_pendente", "Exibir Depósitos Pendentes",
                                                 "Depósito Pendente"}}};

// The totals shown with this format are also read back as numbers by leValorRotulo, so a change
// here has to remain readable for ui::leNumero.
QString dinheiro(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

const QColor kRoxo(128, 0, 128);

// The title grid: the order's column title in blue, the mark as a check.
class ModeloTitulos : public ModeloOrdemAzul {
public:
    using ModeloOrdemAzul::ModeloOrdemAzul;
    QVariant data(const QModelIndex& indice, int papel) const override {
        // The index is tested first because an invalid one has column -1, which as an unsigned
        // position would make at() throw. Only the display text is replaced; colours, alignment
        // and other roles still come from the grid model.
        if (indice.isValid() && colunas().at(static_cast<std::size_t>(indice.column())).campo == "SELECIONA_REGISTRO") {
            const bool marcado = valor(indice.row(), "SELECIONA_REGISTRO").asString() == QLatin1String("2");
            if (papel == Qt::DisplayRole) {
                return marcado ? QStringLiteral("✔") : QString();
            }
        }
        return ui::ModeloGrade::data(indice, papel);
    }
};

// One customer's receivables at a time. Opening checks the rights and asks for the customer;
// preparaCliente and btnlimparClick then set the starting state, and filtra_titulos reloads list,
// sums and cheques. Most actions put the title's key into shared globals, open another window by
// name, and reload through filtra_titulos or btnlimparClick. The calculation date, rate and grace
// days are members because the calculated columns read them on each row, so they must be set
// before the list is opened.
class Tfrmmov_contas_receber : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber(QWidget* pai)
        : ui::Janela(pai),
          provTitulos_(dm->Firebird, "MOV_CONTAS_RECEBER"),
          provCheques_(dm->Firebird, "MOV_CHEQUE_RECEBIDO") {
        setObjectName(QStringLiteral("frmmov_contas_receber"));
        setWindowTitle(kTituloReceber);
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        contador_ = 0;
        cliente_selecionado = 0;
        tela_cheque_recebido = busca_codigo_tela(dm->Firebird, QStringLiteral("frmmov_cheque_recebido"));

        provTitulos_.setSql(kSqlListaTitulosReceber);
        titulos_.setProvider(&provTitulos_);
        // The handler reads members of this window, so it is attached before the first open and
        // the dataset must not outlive the window.
        titulos_.onCalcFields = [this](db::ClientDataSet& t) { calculaCampos(t); };
        provCheques_.setSql(kSqlCheques);
        cheques_.setProvider(&provCheques_);

        montaTela();
        defineTeclas();
        // Nothing is loaded in the constructor: permiteAbrir runs when the window is to be shown
        // and can refuse it, and FormShow makes the first load.
        verificaAoMostrar([this] { return permiteAbrir(); }, [this] { FormShow(); });
    }

    ~Tfrmmov_contas_receber() override {
        hide();
        // A destructor must not let an exception out, and discarding changes can raise one; hence
        // the wrapper around these steps.
        limpa_sem_falha([this] {
            descartaPendentes();
            titulos_.setFiltered(false);
        });
        // The grids go before the datasets. Each model is a child of its grid and reads a dataset
        // that is a member here; left to the base class, the grids would be destroyed after those
        // members were already gone.
        delete grade_;
        delete gradeCheques_;
        titulos_.close();
        cheques_.close();
        libera_memoria_processo();
    }

private:
    // ---- screen

    QLabel* rotulo(const char* nome, QWidget* pai, const QString& texto = {}) {
        auto* l = new QLabel(texto, pai);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    }

    // Places the caption at the given column and the value at the next one, so callers advance by
    // two columns: 0, 2, 4, 6.
    QLabel* total(QGridLayout* g, int linha, int coluna, const QString& legenda, const char* nome, QWidget* pai) {
        g->addWidget(new QLabel(legenda, pai), linha, coluna);
        QLabel* l = rotulo(nome, pai, QStringLiteral("0,00"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, linha, coluna + 1);
        return l;
    }

    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        cabecalho->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
        cabecalho->addWidget(new QLabel(QStringLiteral("Razão Social / Nome do Cliente"), this), 0, 1);
        cabecalho->addWidget(new QLabel(QStringLiteral("CNPJ / CPF"), this), 0, 2);
        cabecalho->addWidget(new QLabel(QStringLiteral("Fone 01"), this), 0, 3);
        cabecalho->addWidget(new QLabel(QStringLiteral("Celular"), this), 0, 4);
        lblcontato_ = new QLabel(QStringLiteral("Contato Depto Financeiro"), this);
        lblcontato_->setObjectName(QStringLiteral("lblcontato"));
        cabecalho->addWidget(lblcontato_, 0, 5);
        lbladiantamento_ = rotulo("lblsaldo_adiantamento_titulo", this, QStringLiteral("Saldo Adiantamento"));
        cabecalho->addWidget(lbladiantamento_, 0, 6);
        codigo_ = rotulo("lblcodigo_cliente", this);
        nome_ = rotulo("lblnome_cliente", this);
        cnpj_ = rotulo("lblcnpj_cpf", this);
        fone_ = rotulo("lblfone_01", this);
        celular_ = rotulo("lblcelular", this);
        contato_ = rotulo("lblcontato_financeiro", this);
        adiantamento_ = rotulo("lblsaldo_adiantamento", this);
        int c = 0;
        // The order of this list must follow the captions added to row 0 above, since the column
        // is just counted up: codigo_ falls under column 0 and adiantamento_ under column 6.
        for (QLabel* l : {codigo_, nome_, cnpj_, fone_, celular_, contato_, adiantamento_}) {
            cabecalho->addWidget(l, 1, c++);
        }
        layout->addLayout(cabecalho);
        spc_ = rotulo("lblspc", this, QStringLiteral("CLIENTE ENCONTRA-SE NO SPC"));
        spc_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        spc_->setVisible(false);
        layout->addWidget(spc_);

        abas_ = new QTabWidget(this);
        abas_->setObjectName(QStringLiteral("pgcontas_receber"));
        auto* abaTitulos = new QWidget(abas_);
        abaTitulos->setObjectName(QStringLiteral("tscontas_receber"));
        auto* lt = new QVBoxLayout(abaTitulos);
        grade_ = nova_grade_titulos("dbgcontas_receber", abaTitulos);
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        lt->addWidget(grade_);
        auto* refs = new QGridLayout;
        refs->addWidget(new QLabel(QStringLiteral("Referência"), abaTitulos), 0, 0);
        referencia_ = rotulo("lblreferencia", abaTitulos);
        refs->addWidget(referencia_, 0, 1);
        refs->addWidget(new QLabel(QStringLiteral("Observação"), abaTitulos), 1, 0);
        observacao_ = rotulo("lblobservacao", abaTitulos);
        refs->addWidget(observacao_, 1, 1);
        lt->addLayout(refs);
        auto* radios = new QHBoxLayout;
        grupo_ = new QButtonGroup(this);
        for (std::size_t i = 0; i < kListas.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kListas[i].legenda), abaTitulos);
            r->setObjectName(QString::fromLatin1(kListas[i].nome));
            // The filter passes the mouse events of these buttons to eventFilter, which paints the
            // choice under the pointer.
            r->installEventFilter(this);
            grupo_->addButton(r, static_cast<int>(i));
            radios->addWidget(r);
        }
        // idClicked reports user clicks only. The setChecked calls made from code, such as the one
        // in escolheLista, therefore don't start a second reload.
        connect(grupo_, &QButtonGroup::idClicked, this, [this](int i) { executa([this, i] { escolheLista(i); }); });
        lt->addLayout(radios);
        auto* totais = new QGridLayout;
        lblsaldo_ = total(totais, 0, 0, QStringLiteral("Saldo ==>"), "lblsaldo", abaTitulos);
        lbltaxa_ = total(totais, 0, 2, QStringLiteral("Taxa Juros ==>"), "lbltaxa_juros", abaTitulos);
        lbljuros_ = total(totais, 0, 4, QStringLiteral("Juros ==>"), "lbljuros", abaTitulos);
        lblatraso_ = total(totais, 0, 6, QStringLiteral("Atraso ==>"), "lblatraso", abaTitulos);
        lblcrediario_ = total(totais, 1, 0, QStringLiteral("Saldo Disponível Crediário ==>"),
                              "lblsaldo_disponivel_crediario", abaTitulos);
        lbldisponivel_cheque_ = total(totais, 1, 2, QStringLiteral("Saldo Disponível Cheque ==>"),
                                      "lblsaldo_disponivel_cheque", abaTitulos);
        lblpago_dia_ = total(totais, 1, 4, QStringLiteral("Total Pago do Dia ==>"), "lbltotal_pago_dia", abaTitulos);
        lbltotal_titulos_ = total(totais, 2, 0, QStringLiteral("Total Títulos ==>"), "lbltotal_titulos", abaTitulos);
        lbljuros_pago_ = total(totais, 2, 2, QStringLiteral("Juros ==>"), "lbljuros_pago", abaTitulos);
        lbldescontos_ = total(totais, 2, 4, QStringLiteral("Descontos ==>"), "lbldescontos", abaTitulos);
        lblvalor_pago_ = total(totais, 2, 6, QStringLiteral("Valor Pago ==>"), "lblvalor_pago", abaTitulos);
        lt->addLayout(totais);
        auto* calculo = new QHBoxLayout;
        troco_ = new QCheckBox(QStringLiteral("Calcular Troco do Dia"), abaTitulos);
        troco_->setObjectName(QStringLiteral("chkcalcular_troco"));
        connect(troco_, &QCheckBox::clicked, this, [this] { executa([this] { trocoClick(); }); });
        calculo->addWidget(troco_);
        calculo->addStretch();
        calculo->addWidget(botao_janela(abaTitulos, "btndata_calculo", QStringLiteral("Data Cálculo Juros ==>"),
                                        [this] { calculaJurosFuturo(); }));
        lbldata_ = rotulo("lbldata_calculo", abaTitulos);
        calculo->addWidget(lbldata_);
        lt->addLayout(calculo);
        abas_->addTab(abaTitulos, QStringLiteral("Contas a Receber"));

        auto* abaCheques = new QWidget(abas_);
        abaCheques->setObjectName(QStringLiteral("tscheques_recebidos"));
        auto* lc = new QVBoxLayout(abaCheques);
        gradeCheques_ = nova_grade_titulos("dbgcheque_recebido", abaCheques);
        lc->addWidget(gradeCheques_);
        auto* radiosCheque = new QHBoxLayout;
        grupoCheques_ = new QButtonGroup(this);
        for (std::size_t i = 0; i < kListasCheque.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kListasCheque[i].legenda), abaCheques);
            r->setObjectName(QString::fromLatin1(kListasCheque[i].nome));
            grupoCheques_->addButton(r, static_cast<int>(i));
            radiosCheque->addWidget(r);
        }
        // Checked before the first load, since filtra_cheques_recebidos takes its status from the
        // button that is on.
        grupoCheques_->button(0)->setChecked(true);
        connect(grupoCheques_, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { filtra_cheques_recebidos(); }); });
        radiosCheque->addStretch();
        radiosCheque->addWidget(new QLabel(QStringLiteral("Total ==>"), abaCheques));
        lbltotal_cheques_ = rotulo("lbltotal_cheques", abaCheques, QStringLiteral("0,00"));
        radiosCheque->addWidget(lbltotal_cheques_);
        lc->addLayout(radiosCheque);
        abas_->addTab(abaCheques, QStringLiteral("Cheques Recebidos"));
        layout->addWidget(abas_);

        auto* botoes = new QHBoxLayout;
        btnbaixar_ = botao_janela(this, "btnbaixar", QStringLiteral("Baixar"), [this] { btnbaixarClick(); });
        btnalterar_ = botao_janela(this, "btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
        btnexcluir_ = botao_janela(this, "btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); });
        // The order of the list is the order on screen. The first three are kept as members
        // because their enabled state follows the user's rights; the others are not switched
        // afterwards.
        for (QPushButton* b :
             {btnbaixar_, btnalterar_, btnexcluir_,
              botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); }),
              botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }),
              botao_janela(this, "btnfiltro", QStringLiteral("Filtro"), [this] { btnfiltroClick(); }),
              botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); })}) {
            botoes->addWidget(b);
        }
        layout->addLayout(botoes);
        dica_ = rotulo("lbldica", this);
        dica_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        layout->addWidget(dica_);

        popup_ = new QMenu(this);
        popup_->setObjectName(QStringLiteral("popupmenu"));
        // Each menu entry is bound to a method through a member pointer. The returned action is
        // kept just for the two payment entries, which preparaCliente enables or disables.
        const auto item = [this](const char* nome, const QString& legenda, void (Tfrmmov_contas_receber::*acao)()) {
            return item_popup(popup_, nome, legenda, [this, acao] { (this->*acao)(); });
        };
        item("mniselecionar_titulo", QStringLiteral("&1 - Selecionar o Título"), &Tfrmmov_contas_receber::selecionaTitulo);
        mnidinheiro_ = item("mnipagamento_dinheiro", QStringLiteral("&2 - Pagamento dos Títulos com Dinheiro"),
                            &Tfrmmov_contas_receber::pagamentoDinheiro);
        mnicheque_ = item("mnipagamento_cheque", QStringLiteral("&3 - Pagamento dos Titulos com Cheques de Clientes"),
                          &Tfrmmov_contas_receber::pagamentoCheque);
        item("mnivisualizar", QStringLiteral("4 - Visualizar Produtos / Receitas do Título"),
             &Tfrmmov_contas_receber::visualizaDocumento);
        item("mnicalcular_troco", QStringLiteral("5 - Calcular Troco do Dia"), &Tfrmmov_contas_receber::calculaTroco);
        item("mnijuros_data_futura", QStringLiteral("6 - Calcular Juros com Data Futura"),
             &Tfrmmov_contas_receber::calculaJurosFuturo);
        item("mniocorrencias", QStringLiteral("7 - Registrar Ocorrências do Título"), &Tfrmmov_contas_receber::ocorrencias);
        item("mnienviar_spc", QStringLiteral("8 - Enviar Título ao SPC"), &Tfrmmov_contas_receber::enviaSpc);
        item("mniretirar_spc", QStringLiteral("9 - Retirar Título ao SPC"), &Tfrmmov_contas_receber::retiraSpc);
        // A table view reports the click in the coordinates of its viewport, so the viewport does
        // the conversion; through the grid itself the menu would be off by the header.
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { popup_->popup(grade_->viewport()->mapToGlobal(p)); });
        connect(grade_, &QTableView::doubleClicked, this, [this] { executa([this] { baixaSeHabilitado(); }); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { tituloClick(coluna); }); });
    }

    void defineTeclas() {
        defineTecla(Qt::Key_F2, [this] { abre(QStringLiteral("frmcons_produto_individual")); });
        defineTecla(Qt::Key_F5, [this] { popup_->popup(mapToGlobal(QPoint(200, 200))); });
        defineTecla(Qt::Key_F6, [this] { pagamentoDinheiro(); });
        // The index is captured by value, because the loop variable is gone when the key is
        // pressed.
        for (std::size_t i = 0; i < kListas.size(); ++i) {
            defineTecla(kListas[i].tecla, [this, i] { escolheLista(static_cast<int>(i)); });
        }
        defineTecla(Qt::Key_F10, [this] { calculaTroco(); });
        defineTecla(Qt::Key_F11, [this] { outroCliente(); });
        defineTecla(Qt::Key_H, [this] { historico(); }, Qt::ControlModifier);
        // Ctrl+Delete is bound to an empty action, so here it changes nothing in the list.
        defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
        // Enter on the list settles the title at the cursor; elsewhere it moves on.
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

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        pinta_escolha_sob_mouse(grupo_, alvo, evento);
        return ui::Janela::eventFilter(alvo, evento);
    }

    // ---- opening

    bool permiteAbrir() {
        if (!verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle())) {
            return false;
        }
        // The screen code is noted before the customer lookup opens, because another window may
        // put its own code into the same global.
        tela_contas_receber = tela_sistema_atual;
        return seleciona_cliente();
    }

    // Asks for a customer through the person window, limited to customers by the flags. A
    // cancelled lookup answers false and leaves cliente_selecionado as it was.
    bool seleciona_cliente() {
        consulta_clientes = true;
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        texto_retorno.clear();
        // Zeroed so that a code left by an earlier lookup can't pass for this one's answer.
        codigo_retorno = 0;
        abre(QStringLiteral("frmcons_pessoa"));
        if (codigo_retorno <= 0) {
            return false;
        }
        cliente_selecionado = codigo_retorno;
        return true;
    }

    void FormShow() {
        iniciaTique();
        preparaCliente();
    }

    void iniciaTique() {
        // When a tick source has been installed it drives Timer1Timer in place of the clock;
        // otherwise a timer owned by the window ticks once a second.
        if (inicia_tique_contas_receber) {
            inicia_tique_contas_receber(this, [this] { Timer1Timer(); });
            return;
        }
        auto* t = new QTimer(this);
        t->setObjectName(QStringLiteral("Timer1"));
        t->setInterval(1000);
        connect(t, &QTimer::timeout, this, [this] { Timer1Timer(); });
        t->start();
    }

    // Steps 3 to 5 of the opening, again for each customer chosen.
    void preparaCliente() {
        // The company setting decides what the "Número" column shows: the system's own number or
        // the document's. The title key always uses NUMERO, whichever is displayed.
        const bool sequencial = dm->qryempresa.fieldByName("TIPO_NUMERO_CONTAS_RECEBER").asString() == kNumeroSequencial;
        campoNumero_ = sequencial ? "NUMERO" : "NUMERO_DOCUMENTO";
        btnbaixar_->setEnabled(permite_gravar_tela);
        mnidinheiro_->setEnabled(permite_gravar_tela);
        mnicheque_->setEnabled(permite_gravar_tela);
        btnalterar_->setEnabled(permite_gravar_tela);
        btnexcluir_->setEnabled(permite_excluir_tela);
        // The running total of the day belongs to one customer, so it starts at 0 again when
        // another is chosen.
        total_pago_dia = 0;
        indice_ = "IDXVENCIMENTO";
        // On the first opening there is no model yet and filtra_titulos builds its columns; for a
        // later customer the columns are laid again here, before the reload.
        if (modelo_) {
            montaColunas();
        }
        btnlimparClick();
    }

    // Reads the exemption from cliente_, so carregaCliente must have run for the current customer
    // first.
    double taxaDoCliente() {
        return cliente_.nao_cobrar_juros ? 0.0 : dm->qryempresa.fieldByName("TAXA_JUROS_MENSAL").asFloat();
    }

    void carregaCliente() {
        db::Statement c(dm->Firebird, kSqlCliente);
        c.param("EMPRESA") = empresa_atual;
        c.param("CLIENTE") = cliente_selecionado;
        c.execute();
        // Reset before reading, so a customer without a row ends with no limits, no advance and no
        // SPC mark instead of the previous customer's.
        cliente_ = {};
        if (c.next()) {
            cliente_.nome = c.fieldByName("NOME").asString();
            cliente_.limite_crediario = c.fieldByName("CLI_LIMITE_DEBITO_CREDIARIO").asDouble();
            cliente_.limite_cheque = c.fieldByName("CLI_LIMITE_DEBITO_CHEQUE").asDouble();
            // The yes/no columns hold text, and "2" is the yes.
            cliente_.nao_cobrar_juros = c.fieldByName("CLI_NAO_COBRAR_JUROS_MENSAL").asString() == QLatin1String("2");
            cliente_.spc = c.fieldByName("CLI_SPC").asString() == QLatin1String("2");
            cliente_.adiantamento = c.fieldByName("SALDO_CONTA_ADIANTAMENTO").asDouble();
            codigo_->setText(c.fieldByName("CADASTRO").asString());
            cnpj_->setText(c.fieldByName("CNPJ_CPF").asString());
            fone_->setText(c.fieldByName("FONE_01").asString());
            celular_->setText(c.fieldByName("CELULAR").asString());
            contato_->setText(c.fieldByName("FOR_NOME_CONTATO_FINANCEIRO").asString());
        }
        nome_->setText(cliente_.nome);
        nome_->setStyleSheet(cliente_.spc ? QStringLiteral("color: red") : QStringLiteral("color: black"));
        spc_->setVisible(cliente_.spc);
        adiantamento_->setText(dinheiro(cliente_.adiantamento));
    }

    // The advance balance shows in place of the contact while it is not 0.
    void exibe_saldo_adiantamento() {
        const bool mostra = cliente_.adiantamento != 0;
        lbladiantamento_->setVisible(mostra);
        adiantamento_->setVisible(mostra);
        lblcontato_->setVisible(!mostra);
        contato_->setVisible(!mostra);
    }

    void mostraDataTaxa() {
        lbldata_->setText(ui::formataData(data_calculo_));
        lbltaxa_->setText(dinheiro(taxa_));
    }

    // ---- list

    void descartaPendentes() {
        // cancel drops the row still being edited, cancelUpdates the changes already posted but
        // not saved. The marks set by selecionaTitulo are such changes, so a reload clears them.
        // The shared dataset dm->cdsit_contas_receber is cleaned as well.
        for (db::ClientDataSet* ds : {&titulos_, &dm->cdsit_contas_receber}) {
            if (ds->active()) {
                ds->cancel();
                if (ds->changeCount() > 0) {
                    ds->cancelUpdates();
                }
            }
        }
        descarta_historico_pendente();
    }

    // With no button on, checkedId answers -1; the maximum turns that into position 0, the pending
    // titles.
    int listaEscolhida() const { return std::max(0, grupo_->checkedId()); }

    // Runs for each row the dataset calculates, the cloned cursor's sums being taken for the same
    // date. A new date or rate shows in the rows only once they are calculated again.
    void calculaCampos(db::ClientDataSet& t) { calcula_titulo_receber(t, data_calculo_, taxa_, carencia_); }

    // The one full refresh: it drops pending changes, reopens the list with the chosen event and
    // filter, reloads the customer, and then fills sums, limits and cheques. The steps depend on
    // each other, the limits needing both the list's balance and the customer's data.
    void filtra_titulos() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Títulos do Cliente. Aguarde..."));
        const FimBarraProgresso fim;
        descartaPendentes();
        // The grid reads the list once, when the refresh is through.
        std::optional<ui::FonteDados::Pausa> pausa(std::in_place, titulos_);
        // Set before the open below, because calculaCampos uses the grace days while the rows are
        // read.
        carencia_ = dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger();
        const bool filtrado = !filtro_.empty();
        titulos_.close();
        provTitulos_.param("E_EVENTO") = kListas[static_cast<std::size_t>(listaEscolhida())].evento;
        provTitulos_.param("E_EMPRESA") = empresa_atual;
        provTitulos_.param("E_CLIENTE") = cliente_selecionado;
        titulos_.open();
        titulos_.setFilter(filtro_);
        titulos_.setFiltered(filtrado);
        carregaCliente();

        // A cursor of its own: walking the list's would move the grid row by row.
        db::ClientDataSet cursor;
        // The clone shares the rows but gets the filter set again here, so the sums cover exactly
        // the rows listed.
        cursor.cloneCursor(titulos_);
        cursor.setFilter(filtro_);
        cursor.setFiltered(filtrado);
        const SomaTitulosReceber soma = soma_titulos_receber(cursor, data_calculo_);
        const double saldo = soma.saldo;
        lblsaldo_->setText(dinheiro(saldo));
        lbljuros_->setText(dinheiro(soma.juros));
        lblatraso_->setText(dinheiro(soma.atraso));
        const double limite = arredonda_valor(cliente_.limite_crediario);
        // The rest of the credit limit after the listed balance: with a limit of 1000 and a
        // balance of 300 it shows 700,00. A limit of 0, or one the balance has reached or passed,
        // shows 0,00 and no negative value.
        lblcrediario_->setText(dinheiro(limite > 0 && limite > saldo ? arredonda_valor(limite - saldo) : 0.0));
        lbldisponivel_cheque_->setText(
            dinheiro(calcula_saldo_disponivel_cheque(cliente_selecionado, cliente_.limite_cheque)));
        mostraPagoDia();

        // These totals are asked for by customer and are not summed from the cursor above, which
        // holds only the rows of the chosen list and filter.
        const TotaisClienteReceber totais = totais_cliente_receber(cliente_selecionado);
        lbltotal_titulos_->setText(dinheiro(totais.total_titulos));
        lbljuros_pago_->setText(dinheiro(totais.juros_pago));
        lbldescontos_->setText(dinheiro(totais.desconto));
        lblvalor_pago_->setText(dinheiro(totais.valor_pago));

        // The orders are added after the open and before setIndexName, which needs the index named
        // in indice_ to exist.
        for (const OrdemTitulosReceber& x : kOrdensTitulosReceber) {
            titulos_.addIndex(x.nome, x.campos, x.descendentes);
        }
        titulos_.setIndexName(indice_);
        titulos_.first();
        // The model is created once, after the first open, and reused by later refreshes. Its row
        // change signal keeps the reference and observation lines in step with the cursor.
        if (!modelo_) {
            modelo_ = new ModeloTitulos(titulos_, grade_);
            montaColunas();
            ui::ligaGrade(grade_, modelo_);
            connect(modelo_, &ui::ModeloGrade::linhaAtualMudou, this, [this](int) { mostraReferencia(); });
            modelo_->corLinha = [this](int linha) { return corDaLinha(linha); };
        }
        // Ends the pause by hand, before the end of the method, so the grid has taken in the new
        // rows when the order is painted.
        pausa.reset();
        pintaOrdem();
        mostraReferencia();
        filtra_cheques_recebidos();
        exibe_saldo_adiantamento();
        // With the focus on the grid, Enter settles the title at the cursor straight away.
        grade_->setFocus();
    }

    void montaColunas() {
        // The second column depends on campoNumero_, so the columns must be laid again when it
        // changes. The last one has a blank caption and shows the selection mark as a tick.
        modelo_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc.")},
                                {campoNumero_, QStringLiteral("Número")},
                                {"PARCELA", QStringLiteral("Parc.")},
                                {"EMISSAO", QStringLiteral("Emissão")},
                                {"VENCIMENTO", QStringLiteral("Vencto")},
                                {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                {"ULTIMA_DATA_PAGAMENTO", QStringLiteral("Data Pagto")},
                                {"VALOR_PAGO", QStringLiteral("Valor Pago"), QStringLiteral(",0.00")},
                                {"JUROS_PAGO", QStringLiteral("Juros Pago"), QStringLiteral(",0.00")},
                                {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), QStringLiteral(",0.00")},
                                {"DIAS_ATRAZO", QStringLiteral("Atraso")},
                                {"TITULO_SPC", QStringLiteral("SPC")},
                                {"JUROS_ATUAL", QStringLiteral("Juros Atual"), QStringLiteral(",0.00")},
                                {"SALDO_ATUAL", QStringLiteral("Saldo"), QStringLiteral(",0.00")},
                                {"SELECIONA_REGISTRO", QString(QLatin1Char(' '))}});
    }

    QColor corDaLinha(int linha) const {
        const double saldo = modelo_->valor(linha, "SALDO").asDouble();
        // The balance is tested before the due date: a settled title is purple even when it was
        // due long ago. A title still owing is red only when due before the calculation date; due
        // on that very day it keeps the normal colour, the invalid QColor.
        if (saldo <= 0) {
            return kRoxo;
        }
        if (modelo_->valor(linha, "VENCIMENTO").asDate() < data_calculo_) {
            return QColor(Qt::red);
        }
        return {};
    }

    void mostraReferencia() {
        // With no current row there is nothing to read, so both lines are emptied instead of
        // keeping the last title's text.
        const bool vazio = !titulos_.active() || titulos_.isEmpty();
        referencia_->setText(vazio ? QString() : titulos_.fieldByName("REFERENCIA").asString());
        observacao_->setText(vazio ? QString() : titulos_.fieldByName("OBSERVACAO").asString());
    }

    void pintaOrdem() {
        // Looks for the column whose order is the one in use; -1 means that no title is painted.
        // The second argument tells ordem_coluna_titulos that the paid list is showing, where a
        // column may stand for another order.
        int azul = -1;
        for (std::size_t i = 0; i < modelo_->colunas().size(); ++i) {
            if (ordem_coluna_titulos(modelo_->colunas()[i].campo, listaEscolhida() == 1) == indice_) {
                azul = static_cast<int>(i);
            }
        }
        modelo_->pintaOrdem(azul);
    }

    void tituloClick(int coluna) {
        const std::string campo = modelo_->colunas().at(static_cast<std::size_t>(coluna)).campo;
        // With the system's own numbers the "Número" title orders nothing.
        const std::string ordem = campo == "NUMERO" ? std::string() : ordem_coluna_titulos(campo, listaEscolhida() == 1);
        if (ordem.empty()) {
            return;
        }
        indice_ = ordem;
        // The order is changed on the open dataset, without a new query. The model is then
        // reloaded, the title painted, and the other readers of the dataset told.
        titulos_.setIndexName(indice_);
        modelo_->recarrega();
        modelo_->pintaOrdem(coluna);
        ui::FonteDados::avisaMudanca(titulos_);
    }

    void escolheLista(int i) {
        grupo_->button(i)->setChecked(true);
        // The default due date order turns round for the paid titles and back for the other lists.
        // An order the user picked on another column is kept through the change.
        if (i == 1 && indice_ == "IDXVENCIMENTO") {
            indice_ = "IDXVENCIMENTO_DECRESCENTE";
        } else if (i != 1 && indice_ == "IDXVENCIMENTO_DECRESCENTE") {
            indice_ = "IDXVENCIMENTO";
        }
        filtra_titulos();
    }

    void filtra_cheques_recebidos() {
        cheques_.close();
        provCheques_.param("EMPRESA") = empresa_atual;
        provCheques_.param("CLIENTE") = cliente_selecionado;
        // The same guard as for the titles: with no button on, the first status is used.
        provCheques_.param("STATUS") = kListasCheque[static_cast<std::size_t>(std::max(0, grupoCheques_->checkedId()))].status;
        cheques_.open();
        double soma = 0;
        // Here the list's own cursor is walked, since one pass gives the total; it goes back to
        // the first row before the grid is refreshed.
        for (cheques_.first(); !cheques_.eof(); cheques_.next()) {
            soma += cheques_.fieldByName("VALOR").asFloat();
        }
        cheques_.first();
        lbltotal_cheques_->setText(dinheiro(arredonda_valor(soma)));
        // As with the titles, the model is made on the first load and only reloaded afterwards.
        if (!modeloCheques_) {
            modeloCheques_ = new ui::ModeloGrade(cheques_, gradeCheques_);
            modeloCheques_->defineColunas({{"TITULAR", QStringLiteral("Nome do Titular")},
                                           {"NOME_BANCO", QStringLiteral("Nome do Banco")},
                                           {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
                                           {"VENCIMENTO", QStringLiteral("Vencto")},
                                           {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                           {"STATUS", QStringLiteral("Status")}});
            ui::ligaGrade(gradeCheques_, modeloCheques_);
        } else {
            modeloCheques_->recarrega();
        }
        ui::FonteDados::avisaMudanca(cheques_);
    }

    void mostraPagoDia() {
        // Unchecked, the label shows the total kept in memory since the customer was chosen;
        // checked, it shows what the database has as paid on the calculation date.
        if (!troco_->isChecked()) {
            lblpago_dia_->setText(dinheiro(total_pago_dia));
            return;
        }
        db::Statement s(dm->Firebird, kSqlTroco);
        s.param("E_EMPRESA") = empresa_atual;
        s.param("E_CLIENTE") = cliente_selecionado;
        s.param("E_DATA_PAGAMENTO") = data_calculo_;
        s.execute();
        lblpago_dia_->setText(dinheiro(s.next() ? s.fieldByName("VALOR_PAGO").asDouble() : 0.0));
    }

    void trocoClick() {
        if (troco_->isChecked()) {
            // The query needs a date, so an unset calculation date becomes today's before it runs.
            if (!data_calculo_.isValid()) {
                data_calculo_ = relogio().date();
            }
            inicia_barra_progresso(0, QStringLiteral("Filtrando os Dados. Aguarde..."));
            const FimBarraProgresso fim;
            mostraPagoDia();
        } else {
            mostraPagoDia();
        }
    }

    // ---- actions on the title at the cursor

    int numeroTitulo() { return titulos_.active() && !titulos_.isEmpty() ? titulos_.fieldByName("NUMERO").asInteger() : 0; }

    // Copies the key of the title at the cursor into the globals that the other windows read. Any
    // window may overwrite them, so it is called right before each handover. The payment date is
    // copied just for printing; the other actions set their own.
    void carrega_chave_titulo(bool comDataPagamento = false) {
        documento_referencia = titulos_.fieldByName("CAIXA").asString();
        tipo_documento = titulos_.fieldByName("DOCUMENTO").asString();
        numero_documento = titulos_.fieldByName("NUMERO").asInteger();
        serie_documento = titulos_.fieldByName("SERIE").asString();
        parcela_titulo = titulos_.fieldByName("PARCELA").asInteger();
        historico_titulo = titulos_.fieldByName("REFERENCIA").asString();
        if (comDataPagamento) {
            data_pagamento = titulos_.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
        }
    }

    // Opens a window by name; this one's caption and rights are current again afterwards.
    bool abre(const QString& tela) {
        const bool aberta = abreTela(tela, this);
        depoisDeAbrir();
        return aberta;
    }
    bool abreOuAvisa(const QString& tela, const QString& titulo) {
        const bool aberta = abre_tela_ou_avisa(tela, titulo, this);
        depoisDeAbrir();
        return aberta;
    }
    void depoisDeAbrir() {
        titulo_tela_atual = windowTitle();
        // The rights are globals too, and the window just closed may have loaded its own; without
        // this the next permite_gravar_tela test would use them.
        carrega_privilegio_tela(dm->Firebird, objectName());
    }

    void baixaSeHabilitado() {
        // Enter and double click don't pass through the button, so its enabled state is tested
        // here to apply the same right.
        if (btnbaixar_->isEnabled()) {
            btnbaixarClick();
        }
    }

    void btnbaixarClick() {
        if (numeroTitulo() <= 0) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Baixados. Verifique..."));
            return;
        }
        carrega_chave_titulo();
        // The settlement gets the date and rate the list was worked out with, so it starts from
        // the figures the user sees.
        data_pagamento = data_calculo_;
        valor_juros_calculado = taxa_;
        // Cleared first, so that only a settlement saved in this call leads to the print options.
        // The list is reloaded in either case.
        baixa_gravada = false;
        abreOuAvisa(QStringLiteral("frmmov_contas_receber_baixa_titulo"), QStringLiteral("Baixa do Título"));
        if (baixa_gravada && verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
            cobranca_13_salario = false;
            abreOuAvisa(QStringLiteral("frmmov_contas_receber_opcao_impressao"), QStringLiteral("Opções de Impressão"));
        }
        filtra_titulos();
    }

    void btnalterarClick() {
        if (numeroTitulo() <= 0) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Alterados. Verifique..."));
            return;
        }
        carrega_chave_titulo();
        abreOuAvisa(QStringLiteral("frmmov_contas_receber_alteracao"), QStringLiteral("Alteração do Título"));
        filtra_titulos();
    }

    void btnimprimirClick() {
        if (numeroTitulo() <= 0) {
            return;
        }
        carrega_chave_titulo(true);
        cobranca_13_salario = false;
        // The receipt is of the title's last payment: the list is worked out to that date until
        // "Limpar", another customer or a future-date calculation.
        data_calculo_ = data_pagamento;
        abreOuAvisa(QStringLiteral("frmmov_contas_receber_opcao_impressao"), QStringLiteral("Opções de Impressão"));
        // Read again after the window, which shares data_pagamento and may have left another date
        // in it.
        data_calculo_ = data_pagamento;
        mostraDataTaxa();
    }

    void btnlimparClick() {
        abas_->setCurrentIndex(0);
        filtro_.clear();
        titulos_.setFiltered(false);
        data_calculo_ = relogio().date();
        data_pagamento = data_calculo_;
        // The customer must be loaded before taxaDoCliente reads the exemption, and the rate must
        // stand before escolheLista(0) reloads the list.
        carregaCliente();
        taxa_ = taxaDoCliente();
        valor_juros_calculado = taxa_;
        mostraDataTaxa();
        // Set without a reload of its own: escolheLista below ends in filtra_titulos, which also
        // reads the cheques.
        grupoCheques_->button(0)->setChecked(true);
        escolheLista(0);
    }

    void btnfiltroClick() {
        filtro_relatorio.clear();
        abreOuAvisa(QStringLiteral("frmmov_contas_receber_filtro"), QStringLiteral("Filtro dos Títulos"));
        // An empty answer keeps the filter already in force, so closing the filter window doesn't
        // drop it; btnlimparClick does.
        if (!filtro_relatorio.trimmed().isEmpty()) {
            filtro_ = filtro_relatorio.toStdString();
        }
        filtra_titulos();
    }

    void btnexcluirClick() {
        if (numeroTitulo() <= 0) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Excluídos. Verifique..."));
            return;
        }
        // Titles tied to a renegotiation or to a closing are refused outright. One with payments
        // is only announced as such, and the user still decides in the confirmation below.
        if (titulos_.fieldByName("NUMERO_RENEGOCIACAO_TITULO").asInteger() > 0) {
            mostra_mensagem(QStringLiteral("O Título do Cliente encontra-se Vinculado na Renegociação do Título. "
                                           "Impossível Excluir o Registro. Verifique..."));
            return;
        }
        if (titulos_.fieldByName("NUMERO_FECHAMENTO_RECEBER").asInteger() > 0) {
            mostra_mensagem(QStringLiteral("O Título do Cliente encontra-se Vinculado no Fechamento do Contas a "
                                           "Receber. Impossível Excluir o Registro. Verifique..."));
            return;
        }
        if (titulos_.fieldByName("VALOR_PAGO").asFloat() > 0) {
            mostra_mensagem(QStringLiteral("O Título do Cliente já foi Pago Parcialmente ou Integralmente.\r"
                                           "Excluíndo o Título, o sistema irá Estornar os Pagamentos Efetuados."));
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas realmente Excluir o Título do Cliente ?"))) {
            return;
        }
        // The cheque window works on this key, and only its setting confirmado, cleared just
        // before, lets the deletion go on.
        carrega_chave_titulo();
        tipo_movimento_cheque = QStringLiteral("Parcela Contas Receber");
        confirmado = false;
        abre(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        if (!confirmado) {
            return;
        }
        // The payment data is taken while the title's row is still there to read; the key is then
        // loaded again, since the window in between shares the globals.
        const QDate ultima = titulos_.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
        const double pago = titulos_.fieldByName("VALOR_PAGO").asFloat();
        carrega_chave_titulo();
        // Only a deletion that succeeded, of a title last paid today, lowers the day's total:
        // 500.00 less a title with 120.00 paid leaves 380.00. Payments of other days were not part
        // of today's money.
        if (exclui_titulo_receber() && ultima.isValid() && ultima == relogio().date()) {
            total_pago_dia = arredonda_valor(total_pago_dia - pago);
        }
        filtra_titulos();
    }

    void selecionaTitulo() {
        if (numeroTitulo() <= 0) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Selecionados. Verifique..."));
            return;
        }
        if (titulos_.fieldByName("SALDO").asFloat() <= 0) {
            mostra_mensagem(QStringLiteral("Esse Título já se encontra Liquidado. Impossível Selecionar o Registro"));
            return;
        }
        // Switches the mark between "2" and null. The post stays in the dataset and is not saved,
        // so the mark lasts only until the next refresh.
        const bool marcado = titulos_.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
        titulos_.edit();
        titulos_.fieldByName("SELECIONA_REGISTRO").setValue(marcado ? db::Value() : db::Value(QStringLiteral("2")));
        titulos_.post();
    }

    // An action of a window that comes with a later version of the system.
    static void aindaNaoDisponivel(const QString& funcao) {
        mostra_mensagem(QStringLiteral("A função \"") + funcao +
                        QStringLiteral("\" ainda não está disponível nesta versão do sistema."));
    }
    void pagamentoDinheiro() {
        // The F6 key reaches this method even while the menu entry is disabled, so the right is
        // tested here as well.
        if (permite_gravar_tela) {
            // The settlement receives the list with its marks, the balance shown, and two
            // callbacks with which it can clear or refresh this window.
            baixa_titulos_dinheiro({this, &titulos_, leValorRotulo(lblsaldo_), [this] { btnlimparClick(); },
                                    [this] { filtra_titulos(); }});
            depoisDeAbrir();
        }
    }
    void pagamentoCheque() {
        if (!permite_gravar_tela) {
            return;
        }
        // Passed through the global, so that the cheques are settled as of the date the list was
        // worked out to.
        data_pagamento = data_calculo_;
        const bool gravada = baixa_titulos_cheque(this, titulos_, leValorRotulo(lblsaldo_));
        depoisDeAbrir();
        if (gravada && verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
            abreOuAvisa(QStringLiteral("frmmov_contas_receber_opcao_impressao"), QStringLiteral("Opções de Impressão"));
        }
        filtra_titulos();
    }
    void enviaSpc() {
        if (numeroTitulo() < 1) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Enviados ao SPC. Verifique..."));
            return;
        }
        if (titulos_.fieldByName("SALDO").asFloat() <= 0) {
            mostra_mensagem(QStringLiteral("Esse Título já se encontra Liquidado. Impossível Enviar ao SPC"));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Enviar o Título ao SPC ?"))) {
            return;
        }
        confirmado = mostra_confirmacao(QStringLiteral("Desejas Imprimir o Título Enviado ao SPC ?"));
        // Date and answer are copied into locals before the save, so later changes to the globals
        // can't alter what is stored or whether the letter is printed.
        const QDate entrada = data_calculo_;
        const bool carta = confirmado;
        const bool gravado = gravaTituloSpc(true, [&](db::ClientDataSet& t) {
            t.fieldByName("DATA_ENTRADA_SPC").setValue(db::Value(entrada));
            t.fieldByName("TITULO_IMPRESSO_ENTRADA_SPC").setValue(db::Value(QString::fromLatin1(carta ? "2" : "1")));
            // The exit columns are emptied because a title taken out before may be sent again: the
            // customer's mark counts only titles with an entry date and no exit date.
            t.fieldByName("DATA_SAIDA_SPC").setValue(db::Value());
            t.fieldByName("TITULO_IMPRESSO_SAIDA_SPC").setValue(db::Value());
        });
        if (gravado && carta) {
            imprimeCartaSpc("btnenviar_titulo_spc_por_cliente", QStringLiteral("Enviar Título SPC por Cliente"));
        }
        btnlimparClick();
    }

    void retiraSpc() {
        if (numeroTitulo() <= 0) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Retirados ao SPC. Verifique..."));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Retirar o Título ao SPC ?"))) {
            return;
        }
        const std::optional<QDate> saida = pede_data_saida_spc(this);
        // No date means that the user gave up; nothing has been written yet, so only the focus
        // goes back to the list.
        if (!saida) {
            grade_->setFocus();
            return;
        }
        const bool carta = mostra_confirmacao(QStringLiteral("Desejas Imprimir o Título Retirado ao SPC ?"));
        const bool gravado = gravaTituloSpc(false, [&](db::ClientDataSet& t) {
            // Only the exit columns change. The entry date stays, so the title keeps the record of
            // having been listed.
            t.fieldByName("DATA_SAIDA_SPC").setValue(db::Value(*saida));
            t.fieldByName("TITULO_IMPRESSO_SAIDA_SPC").setValue(db::Value(QString::fromLatin1(carta ? "2" : "1")));
        });
        if (gravado && carta) {
            carrega_chave_titulo();
            abre(QStringLiteral("frmmov_contas_receber_opcao_retirada_titulo_spc"));
            if (!texto_retorno.trimmed().isEmpty()) {
                imprimeCartaSpc("btnretirar_titulo_spc_por_cliente", QStringLiteral("Retirar Título SPC por Cliente"));
            }
        }
        btnlimparClick();
    }

    // The title at the cursor, read again on its own, takes the bureau's columns and is saved
    // with its audit row; the customer's mark is set in the same transaction from what stays
    // listed, so a refused save marks nothing and one title out leaves "2" while another is in.
    // A title sent must still owe as stored: another workstation may have settled it meanwhile.
    bool gravaTituloSpc(bool comSaldo, const std::function<void(db::ClientDataSet&)>& muda) {
        carrega_chave_titulo();
        const int cliente = titulos_.fieldByName("CLIENTE").asInteger();
        db::Provider p(dm->Firebird, "MOV_CONTAS_RECEBER");
        p.setSql("SELECT * FROM PRO_MOV_CONTAS_RECEBER('Select', :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, "
                 ":SERIE, :PARCELA)");
        // History and error handling are attached before the row is edited and saved, so that this
        // change is covered by both.
        registra_historico_provider(p);
        define_chave_titulo(p, true);
        db::ClientDataSet t;
        t.setProvider(&p);
        registra_tratamento_erro(t, QStringLiteral("MOV_CONTAS_RECEBER"));
        t.open();
        if (t.isEmpty()) {
            mostra_mensagem(QStringLiteral("O Título do Cliente não foi Encontrado. Verifique..."));
            return false;
        }
        // Asked of the row just read, not of the list. Only sending needs a balance; a settled
        // title can still be taken out.
        if (comSaldo && t.fieldByName("SALDO").asFloat() <= 0) {
            mostra_mensagem(QStringLiteral("Esse Título já se encontra Liquidado. Impossível Enviar ao SPC"));
            return false;
        }
        t.edit();
        muda(t);
        t.post();
        EtapasGravacao etapas;
        // Runs after the title's row is written and before the commit, so EXISTS already sees the
        // new dates. If the customer's last listed title leaves, the mark becomes '1'. The
        // condition names no company, so a listed title of another company also keeps it at '2'.
        etapas.antesConfirmar = [cliente] {
            db::Statement s(dm->Firebird,
                            "UPDATE CAD_PESSOA SET CLI_SPC = CASE WHEN EXISTS (SELECT 1 FROM MOV_CONTAS_RECEBER R "
                            "WHERE R.CLIENTE = :CLIENTE_TITULOS AND R.DATA_ENTRADA_SPC IS NOT NULL "
                            "AND R.DATA_SAIDA_SPC IS NULL) THEN '2' ELSE '1' END WHERE CADASTRO = :CLIENTE",
                            &dm->Firebird.defaultTransaction());
            s.param("CLIENTE_TITULOS") = cliente;
            s.param("CLIENTE") = cliente;
            s.execute();
        };
        return salva_alteracoes(dm->Firebird, {&t}, RepeticaoGravacao{.tentativas = 1}, etapas);
    }

    // The letters are actions of the text-mode printing window, run on the title key handed over.
    void imprimeCartaSpc(const char* botao, const QString& acao) {
        carrega_chave_titulo();
        // False means that the printing window did not take the action; the user is then told by
        // the name of the function.
        if (!aciona_impressao_dos(botao, this)) {
            aindaNaoDisponivel(acao);
        }
        depoisDeAbrir();
    }

    void visualizaDocumento() {
        if (numeroTitulo() <= 0) {
            return;
        }
        const QString doc = titulos_.fieldByName("DOCUMENTO").asString();
        numero_documento = numeroTitulo();
        struct Destino {
            const char* documento;
            const char* tela;
            const char* titulo;
        };
        // Pairs the document type with the window that shows it. A type outside this table opens
        // nothing and gives no message.
        static const std::array<Destino, 6> destinos{{
            {"CF", "frmmov_cupom_fiscal_consulta", "Consulta do Cupom Fiscal"},
            {"NF", "frmmov_nota_fiscal_venda", "Nota Fiscal de Venda"},
            {"RT", "frmmov_receita", "Receitas"},
            {"RE", "frmmov_renegociacao_titulo_cliente", "Renegociação dos Títulos do Cliente"},
            {"FE", "frmmov_fechamento_contas_receber", "Fechamento do Contas a Receber"},
            {"CM", "frmmov_contrato_manutencao", "Contrato de Manutenção"},
        }};
        for (const Destino& d : destinos) {
            if (doc != QLatin1String(d.documento)) {
                continue;
            }
            // The opened window shares cliente_selecionado and may change it; restored afterwards,
            // or the next refresh would list another customer's titles.
            const int cliente = cliente_selecionado;
            if (doc == QLatin1String("CF")) {
                documento_referencia = titulos_.fieldByName("CAIXA").asString();
                // For a coupon title the SERIE column is used as the year, which together with the
                // till and the number tells the coupon window what to show.
                ano_atual = titulos_.fieldByName("SERIE").asInteger();
            } else if (doc == QLatin1String("NF")) {
                serie_documento = titulos_.fieldByName("SERIE").asString();
                texto_retorno.clear();
                modelo_documento_fiscal = QStringLiteral("NFe");
            }
            abreOuAvisa(QString::fromLatin1(d.tela), QString::fromUtf8(d.titulo));
            cliente_selecionado = cliente;
        }
    }

    // Turns the shown text back into a number; a text that can't be read counts as 0.
    static double leValorRotulo(const QLabel* l) { return ui::leNumero(l->text()).value_or(0.0); }
    void calculaTroco() {
        total_baixa = leValorRotulo(lblpago_dia_);
        abreOuAvisa(QStringLiteral("frmmov_contas_receber_calculo_troco"), QStringLiteral("Cálculo do Troco"));
    }

    void calculaJurosFuturo() {
        // Today and the customer's usual rate are offered through the globals, and whatever the
        // window leaves there is taken. If it changes nothing, the list goes back to today's date
        // and the normal rate.
        data_pagamento = relogio().date();
        valor_juros_calculado = taxaDoCliente();
        abreOuAvisa(QStringLiteral("frmmov_contas_receber_calculo_juros"), QStringLiteral("Cálculo de Juros"));
        data_calculo_ = data_pagamento;
        taxa_ = valor_juros_calculado;
        mostraDataTaxa();
        filtra_titulos();
    }

    void ocorrencias() {
        if (numeroTitulo() <= 0) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos para Registrar Ocorrências. Verifique..."));
            return;
        }
        carrega_chave_titulo();
        valor_pago_titulo = titulos_.fieldByName("VALOR_PAGO").asFloat();
        desconto_titulo = titulos_.fieldByName("DESCONTO_CONCEDIDO").asFloat();
        data_pagamento = data_calculo_;
        valor_juros_calculado = taxa_;
        abreOuAvisa(QStringLiteral("frmmov_contas_receber_ocorrencia_titulo"), QStringLiteral("Ocorrências do Título"));
        filtra_titulos();
    }

    void historico() {
        if (numeroTitulo() <= 0) {
            return;
        }
        filtro_relatorio = monta_filtro_historico_registro(titulos_);
        abre(QStringLiteral("frmcons_historico_sistema"));
    }

    void outroCliente() {
        // Giving up the lookup closes the window instead of going back to the previous customer.
        if (!seleciona_cliente()) {
            reject();
            return;
        }
        preparaCliente();
    }

    void Timer1Timer() {
        // The counter starts at 0, falls to default, becomes 1 and leaves as 2. From then on it
        // runs from 2 to 9 and back to 2: the hints change at 2, 3, 5 and 7, and at 9 the last
        // text stays for one more tick.
        switch (contador_) {
        case 1:
        case 2:
            dica_->setText(QStringLiteral("( F5 ) Outras Funções"));
            break;
        case 3:
        case 4:
            dica_->setText(QStringLiteral("( F6 ) Pagamento em Dinheiro"));
            break;
        case 5:
        case 6:
            dica_->setText(QStringLiteral("( F10 ) Calcular Troco do Dia"));
            break;
        case 7:
        case 8:
            dica_->setText(QStringLiteral("( F11 ) Selecionar outro Cliente"));
            break;
        default:
            contador_ = 1;
        }
        // The SPC warning blinks only for a marked customer; for others carregaCliente has hidden
        // it and it stays so.
        if (cliente_.spc) {
            spc_->setVisible(!spc_->isVisible());
        }
        dica_->setVisible(!dica_->isVisible());
        ++contador_;
    }

    // The defaults describe a customer with no limits, no advance and no marks, which is what
    // carregaCliente starts from.
    struct Cliente {
        QString nome;
        double limite_crediario = 0;
        double limite_cheque = 0;
        double adiantamento = 0;
        bool nao_cobrar_juros = false;
        bool spc = false;
    } cliente_;
    // The providers are declared before the datasets that point to them, so they are built first
    // and destroyed last.
    db::Provider provTitulos_;
    db::Provider provCheques_;
    db::ClientDataSet titulos_;
    db::ClientDataSet cheques_;
    // Name of the list's order, which must be one of kOrdensTitulosReceber. It outlives each
    // refresh, and preparaCliente sets it back to the due date.
    std::string indice_ = "IDXVENCIMENTO";
    // Filter expression on the loaded rows, empty for none. It stays in force through refreshes
    // until btnlimparClick clears it.
    std::string filtro_;
    std::string campoNumero_ = "NUMERO";
    QDate data_calculo_;
    double taxa_ = 0;
    int carencia_ = 0;
    int contador_ = 0;
    QTableView* grade_ = nullptr;
    QTableView* gradeCheques_ = nullptr;
    // Null until the first filtra_titulos, then owned by the grid; methods that use it without a
    // test may run only after that load.
    ModeloTitulos* modelo_ = nullptr;
    ui::ModeloGrade* modeloCheques_ = nullptr;
    QTabWidget* abas_ = nullptr;
    QButtonGroup* grupo_ = nullptr;
    QButtonGroup* grupoCheques_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* mnidinheiro_ = nullptr;
    QAction* mnicheque_ = nullptr;
    QPushButton* btnbaixar_ = nullptr;
    QPushButton* btnalterar_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    QCheckBox* troco_ = nullptr;
    QLabel *codigo_ = nullptr, *nome_ = nullptr, *cnpj_ = nullptr, *fone_ = nullptr, *celular_ = nullptr,
           *contato_ = nullptr, *lblcontato_ = nullptr, *adiantamento_ = nullptr, *lbladiantamento_ = nullptr,
           *spc_ = nullptr, *dica_ = nullptr, *referencia_ = nullptr, *observacao_ = nullptr;
    QLabel *lblsaldo_ = nullptr, *lbltaxa_ = nullptr, *lbljuros_ = nullptr, *lblatraso_ = nullptr,
           *lblcrediario_ = nullptr, *lbldisponivel_cheque_ = nullptr, *lblpago_dia_ = nullptr,
           *lbltotal_titulos_ = nullptr, *lbljuros_pago_ = nullptr, *lbldescontos_ = nullptr,
           *lblvalor_pago_ = nullptr, *lbldata_ = nullptr, *lbltotal_cheques_ = nullptr;
};

}  // namespace

void registra_tela_contas_receber() {
    registerScreen(QStringLiteral("frmmov_contas_receber"), kTituloReceber,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmmov_contas_receber>(pai); });
}

}  // namespace zx
