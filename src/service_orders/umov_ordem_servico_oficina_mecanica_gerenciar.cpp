/*
 * Keeps the workshop orders of one status in a client dataset, shows them in a grid and starts the
 * work of other screens from the current row. filtra_ordens_servico is the one loader: it drops
 * pending edits, runs the stored procedure and puts the chosen index back. The radio buttons, the
 * filter dialog, F11 and the windows that open or close an order all end there. Before an order is
 * closed or reopened, its row is read again from the table and its lock is probed. The title,
 * rights and document number travel in globals shared with the other screens, which is why they
 * are set again around those calls.
 */
#include "service_orders/umov_ordem_servico_oficina_mecanica_gerenciar.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "sales/botao_janela.h"
#include "service_orders/email_ordem_servico.h"
#include "service_orders/impressao_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_filtro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace zx::ordem_servico {
namespace gerenciar {

// One name with three uses: the window's object name, the key of its access check and the key it
// is registered under. A change here moves all three.
const QString kTelaGerenciar = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_gerenciar");
const QString kTituloGerenciar = QStringLiteral("Gerenciar Ordens de Serviço");
// The order's own screen. "Novo" opens it, and its rights are the ones held in tela_sistema_atual
// while the desk works; kTelaGerenciar decides who may enter.
const QString& kTelaOrdem = kTelaOrdemServico;

// These column names are looked up as text by the index table, the bound fields, the grid columns
// and the row refresh, so renaming or dropping one here fails at run time, not when compiling.
const char* const kSqlGerenciar =
    "SELECT EMPRESA, NUMERO, DESCRICAO, EMISSAO, CLIENTE, NOME_CLIENTE, CIDADE_CLIENTE, "
    "FONE_01_CLIENTE, "
    "CELULAR_CLIENTE, VEICULO, DESCRICAO_VEICULO, PLACA_VEICULO, ANO_FABRICACAO_VEICULO, "
    "ANO_MODELO_VEICULO, "
    "COR_VEICULO, PREVISAO_ENTREGA, STATUS, TOTAL_ORDEM_SERVICO, NUMERO_ORDEM_SERVICO_ORIGINAL, "
    "VERSAO_ORDEM_SERVICO, NUMERO_COO_IMPRESSO_DAV, DAV_IMPRESSO, NUMERO_SERIE_IMPRESSO_DAV, "
    "DAV_IMPRESSO_DATA "
    "FROM PRO_MOV_ORDEM_SERVICO_MECANICA(:FILTRO, :EMPRESA, :CLIENTE, :VEICULO, :STATUS, :NUMERO)";

// The stored values of the columns the desk writes back, for the record refresh.
const char* const kSqlLinhaGravada =
    "SELECT DESCRICAO, EMISSAO, CLIENTE, VEICULO, PREVISAO_ENTREGA, STATUS, TOTAL_ORDEM_SERVICO, "
    "NUMERO_ORDEM_SERVICO_ORIGINAL, VERSAO_ORDEM_SERVICO, NUMERO_COO_IMPRESSO_DAV, DAV_IMPRESSO, "
    "NUMERO_SERIE_IMPRESSO_DAV, CAST(DAV_IMPRESSO_DATA AS DATE) AS DAV_IMPRESSO_DATA "
    "FROM MOV_ORDEM_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO";

// One radio button, its shortcut key and the value sent as :STATUS when it is chosen.
struct StatusGerenciar {
    const char* nome;
    const char* legenda;
    const char* status;
    int tecla;
};
// The position in the table is the button's id in grupo_, and checkedId() indexes back into it: F8
// checks button 2, which sends "Fechada". Entry 0 is the one "Limpar" checks, so "Aberta" has to
// stay first.
const std::array<StatusGerenciar, 5> kStatusGerenciar = {{
    {"rbabertas", "( F6 ) Exibir Somente as Abertas", "Aberta", Qt::Key_F6},
    {"rbcanceladas", "( F7 ) Exibir Somente as Canceladas", "Cancelada", Qt::Key_F7},
    {"rbfechadas", "( F8 ) Exibir Somente as Fechadas", "Fechada", Qt::Key_F8},
    {"rbfaturadas", "( F9 ) Exibir Somente as Faturadas", "Faturada", Qt::Key_F9},
    {"rbtodas", "( F10 ) Exibir todas as Ordens de Serviço", "Todos", Qt::Key_F10},
}};
constexpr int kTodas = 4;

// A sort order of the loaded rows, tied to the grid column whose title chooses it.
struct IndiceGerenciar {
    const char* campo;  // the column whose title selects it
    const char* nome;
    const char* campos;
    const char* descendentes;
};
// The index name is not simply "IDX" plus the column: NUMERO_ORDEM_SERVICO_ORIGINAL sorts by
// IDXORDEM_SERVICO_ORIGINAL. The searches and indice_ must use the names exactly as written here,
// since setIndexName finds them by text.
const std::array<IndiceGerenciar, 8> kIndicesGerenciar = {{
    {"NUMERO", "IDXNUMERO", "NUMERO", "NUMERO"},
    {"EMISSAO", "IDXEMISSAO", "EMISSAO", "EMISSAO"},
    {"DESCRICAO", "IDXDESCRICAO", "DESCRICAO;NUMERO", ""},
    {"NOME_CLIENTE", "IDXNOME_CLIENTE", "NOME_CLIENTE", ""},
    {"PLACA_VEICULO", "IDXPLACA_VEICULO", "PLACA_VEICULO", ""},
    {"DESCRICAO_VEICULO", "IDXDESCRICAO_VEICULO", "DESCRICAO_VEICULO", ""},
    {"TOTAL_ORDEM_SERVICO", "IDXTOTAL_ORDEM_SERVICO", "TOTAL_ORDEM_SERVICO", ""},
    {"NUMERO_ORDEM_SERVICO_ORIGINAL", "IDXORDEM_SERVICO_ORIGINAL", "NUMERO_ORDEM_SERVICO_ORIGINAL",
     ""},
}};

// A search key with its dialog texts. The value in `tipo` goes to the query window and also
// decides how the answer is compared: "ftInteger" is converted to a number, anything else is
// located as text.
struct PesquisaGerenciar {
    int tecla;
    const char* indice;
    const char* campo;
    const char* titulo;
    const char* tipo;
    const char* inexistente;
};
const std::array<PesquisaGerenciar, 3> kPesquisasGerenciar = {{
    {Qt::Key_F3, "IDXNUMERO", "NUMERO", "Número da Ordem de Serviço", "ftInteger",
     "Número da Ordem de Serviço Inexistente. Verifique..."},
    {Qt::Key_F4, "IDXORDEM_SERVICO_ORIGINAL", "NUMERO_ORDEM_SERVICO_ORIGINAL",
     "Número da Ordem de Serviço Original", "ftInteger",
     "Número da Ordem de Serviço Original Inexistente. Verifique..."},
    {Qt::Key_F12, "IDXPLACA_VEICULO", "PLACA_VEICULO", "Placa do Veículo", "placa",
     "Placa do Veículo Inexistente. Verifique..."},
}};

// The bound fields above the grid: name, caption, field.
struct ExibicaoGerenciar {
    const char* nome;
    const char* legenda;
    const char* campo;
};
// Laid out six to a row in this order. The number of entries must equal the size of exibicoes_,
// which is filled and read with the same index.
const std::array<ExibicaoGerenciar, 12> kExibicoesGerenciar = {{
    {"edtnumero_ordem_servico_original", "O.S. Original", "NUMERO_ORDEM_SERVICO_ORIGINAL"},
    {"edtcliente", "Cliente", "CLIENTE"},
    {"edtnome_cliente", "Nome do Cliente", "NOME_CLIENTE"},
    {"edtcidade_cliente", "Cidade", "CIDADE_CLIENTE"},
    {"edtfone_01_cliente", "Fone 01", "FONE_01_CLIENTE"},
    {"edtcelular_cliente", "Celular", "CELULAR_CLIENTE"},
    {"edtveiculo", "Veículo", "VEICULO"},
    {"edtdescricao_veiculo", "Descrição do Veículo", "DESCRICAO_VEICULO"},
    {"edtplaca_veiculo", "Placa", "PLACA_VEICULO"},
    {"edtano_fabricacao_veiculo", "Ano Fab.", "ANO_FABRICACAO_VEICULO"},
    {"edtano_modelo_veiculo", "Ano Mod.", "ANO_MODELO_VEICULO"},
    {"edtcor_veiculo", "Cor do Veículo", "COR_VEICULO"},
}};

// Titles white on black, the one of the sort order in force in blue.
class ModeloGradeGerenciar : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;
    // Grid column of the sort order in force. It is changed through pintaTitulo, which also tells
    // the view to repaint; setting it alone leaves the old colours on screen.
    int azul = 0;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::ForegroundRole) {
            return QColor(secao == azul ? Qt::blue : Qt::white);
        }
        if (o == Qt::Horizontal && papel == Qt::BackgroundRole) {
            return QColor(Qt::black);
        }
        return ui::ModeloGrade::headerData(secao, o, papel);
    }
};

// A reload is rebuilt from three things: the checked radio button, indice_ and the two filter
// globals. Whatever must survive a reload has to be in one of them; the selected row is not, and
// goes back to the first.
class Tfrmmov_ordem_servico_oficina_mecanica_gerenciar : public ui::Janela {
public:
    explicit Tfrmmov_ordem_servico_oficina_mecanica_gerenciar(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, "MOV_ORDEM_SERVICO") {
        setObjectName(kTelaGerenciar);
        setWindowTitle(kTituloGerenciar);
        titulo_tela_atual = kTituloGerenciar;
        carrega_dados_sessao();
        provider_.setSql(kSqlGerenciar);
        cds_.setProvider(&provider_);
        monta();
        // No row is read in the constructor. The access check and the first load are handed over
        // as callbacks, the load apart from the check, so a refused user need not cause a query.
        verificaAoMostrar(
            [this] {
                return verifica_privilegio_tela(dm->Firebird, kTelaGerenciar, kTituloGerenciar);
            },
            [this] { preparaInicio(); });
    }

    // Covers a window destroyed without passing through done(). The cleanup is wrapped because an
    // exception leaving a destructor ends the program.
    ~Tfrmmov_ordem_servico_oficina_mecanica_gerenciar() override {
        limpa_sem_falha([this] { fecha(); });
    }

    // accept() and reject() both end here, so the lock and the dataset are let go however the
    // dialog is closed, and before its result is reported.
    void done(int r) override {
        limpa_sem_falha([this] { fecha(); });
        ui::Janela::done(r);
    }

protected:
    // Handles the keys that close an order. Events it does not consume go on to the base window;
    // the hover painting of the radio buttons looks at every event and consumes none.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        pinta_escolha_sob_mouse(grupo_, alvo, evento);
        if (evento->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(evento);
            auto* w = qobject_cast<QWidget*>(alvo);
            // The release of F10 closes the row the key's press listed.
            if (k->key() == Qt::Key_F10 && !k->isAutoRepeat() && k->modifiers() == Qt::NoModifier &&
                w && w->window() == this && estaPorCima()) {
                // The button is enabled by the user's right to write, so F10, Enter and the double
                // click ask it first and cannot go round that right. The key is consumed even when
                // the button is disabled.
                if (btnbaixar_->isEnabled()) {
                    executa([this] { btnbaixarClick(); });
                }
                return true;
            }
        }
        if (alvo == grade_ && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Ctrl+Delete is swallowed before the grid sees it; with a further modifier held, the
            // test fails and the key passes on.
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (btnbaixar_->isEnabled()) {
                    executa([this] { btnbaixarClick(); });
                }
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // No other window of the application is open over this one.
    bool estaPorCima() const {
        // The desk may itself be the modal window, or be shown with none active; both count as
        // being on top. Any other modal window means the key release belongs to it.
        QWidget* modal = QApplication::activeModalWidget();
        return !modal || modal == this;
    }

    // Builds the widgets and their links without loading anything. No radio button is checked
    // here, so checkedId() stays -1 until btnlimparClick checks the first one.
    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* dados = new QGridLayout;
        for (std::size_t i = 0; i < kExibicoesGerenciar.size(); ++i) {
            // Each row of fields takes two grid rows, caption above field. For i = 7, 7 / 6 * 2
            // gives row 2 and 7 % 6 gives column 1: the caption goes to row 2 and the field to row
            // 3.
            const int linha = static_cast<int>(i) / 6 * 2;
            const int coluna = static_cast<int>(i) % 6;
            dados->addWidget(new QLabel(QString::fromUtf8(kExibicoesGerenciar[i].legenda), this),
                             linha, coluna);
            exibicoes_[i] = campo_janela(this, kExibicoesGerenciar[i].nome, true);
            dados->addWidget(exibicoes_[i], linha + 1, coluna);
        }
        layout->addLayout(dados);

        grade_ = nova_grade_titulos("dbordem_servico", this);
        layout->addWidget(grade_, 1);
        modelo_ = new ModeloGradeGerenciar(cds_, grade_);
        // "Número" has to stay the first column, because preparaInicio paints title 0 as the one
        // in force while it sets IDXNUMERO.
        modelo_->defineColunas(
            {{"NUMERO", QStringLiteral("Número"), {}, true},
             {"VERSAO_ORDEM_SERVICO", QStringLiteral("VR."), {}, true},
             {"EMISSAO", QStringLiteral("Emissão"), {}, true},
             {"DESCRICAO", QStringLiteral("Descrição da Ordem de Serviço"), {}, true},
             {"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), {}, true},
             {"PLACA_VEICULO", QStringLiteral("Placa"), {}, true},
             {"DESCRICAO_VEICULO", QStringLiteral("Descrição do Veículo"), {}, true},
             {"TOTAL_ORDEM_SERVICO", QStringLiteral("Total"), QStringLiteral(",0.00"), true}});
        // Late for delivery, whatever the status.
        modelo_->corLinha = [this](int linha) {
            // An order due today is still black and turns red the day after; one without a
            // promised date is never red.
            const db::Value previsao = modelo_->valor(linha, "PREVISAO_ENTREGA");
            return !previsao.isNull() && previsao.asDate() < relogio().date() ? QColor(Qt::red)
                                                                              : QColor(Qt::black);
        };
        ui::ligaGrade(grade_, modelo_);
        connect(modelo_, &ui::ModeloGrade::linhaAtualMudou, this, [this](int) { mostraLinha(); });
        connect(grade_, &QTableView::doubleClicked, this, [this] {
            if (btnbaixar_->isEnabled()) {
                executa([this] { btnbaixarClick(); });
            }
        });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { tituloClick(coluna); }); });

        auto* opcoes = new QHBoxLayout;
        grupo_ = new QButtonGroup(this);
        for (std::size_t i = 0; i < kStatusGerenciar.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kStatusGerenciar[i].legenda), this);
            r->setObjectName(QString::fromLatin1(kStatusGerenciar[i].nome));
            grupo_->addButton(r, static_cast<int>(i));
            opcoes->addWidget(r);
            // setChecked signals only a change, so the key of the status already chosen moves the
            // focus but does not reload the list.
            defineTecla(kStatusGerenciar[i].tecla, [r] {
                r->setFocus();
                r->setChecked(true);
            });
        }
        // A change of status toggles two buttons, one off and one on: from F6 to F8 the signal
        // comes with id 0 unchecked and id 2 checked. Testing `marcado` makes that a single
        // reload.
        connect(grupo_, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
            if (marcado && !limpando_) {
                executa([this] { filtra_ordens_servico(); });
            }
        });
        layout->addLayout(opcoes);

        auto* dicas = new QHBoxLayout;
        for (const char* dica : {"( F3 ) Pesquisar pelo Número da Ordem de Serviço",
                                 "( F4 ) Pesquisar pelo Número da Ordem de Serviço Original",
                                 "( F12 ) Pesquisar pela Placa do Veículo"}) {
            auto* l = new QLabel(QString::fromUtf8(dica), this);
            l->setStyleSheet(QStringLiteral("color: red"));
            dicas->addWidget(l);
        }
        layout->addLayout(dicas);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        // `acao` is copied into the click handler, since this helper's parameters are gone by the
        // time a button is pressed.
        const auto botao = [&](const char* nome, const char* texto,
                               void (Tfrmmov_ordem_servico_oficina_mecanica_gerenciar::*acao)()) {
            QPushButton* b = botao_janela(this, nome, QString::fromUtf8(texto),
                                          [this, acao] { (this->*acao)(); });
            botoes->addWidget(b);
            return b;
        };
        using J = Tfrmmov_ordem_servico_oficina_mecanica_gerenciar;
        botao("btnnovo", "Novo", &J::btnnovoClick);
        botao("btnfiltro", "Filtro", &J::btnfiltroClick);
        // The one button kept in a member, because preparaInicio switches it by the user's rights
        // and the keyboard paths consult it.
        btnbaixar_ = botao("btnbaixar", "Baixar", &J::btnbaixarClick);
        botao("btnreabrir", "Reabrir", &J::btnreabrirClick);
        botao("btnimprimir", "Imprimir", &J::btnimprimirClick);
        botao("btnemail", "E-mail", &J::btnemailClick);
        botao("btnlimpar", "Limpar", &J::btnlimparClick);
        botoes->addWidget(
            botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        for (const PesquisaGerenciar& p : kPesquisasGerenciar) {
            // `p` may be captured by reference only because kPesquisasGerenciar lives as long as
            // the program; a local table would leave the handler with a dangling reference.
            defineTecla(p.tecla, [this, &p] { pesquisa(p); });
        }
        // The access check is repeated, so a right withdrawn while the desk is open takes effect
        // at F11. The return after reject() keeps the closed window from loading again.
        defineTecla(Qt::Key_F11, [this] {
            if (!verifica_privilegio_tela(dm->Firebird, kTelaGerenciar, kTituloGerenciar)) {
                reject();
                return;
            }
            preparaInicio();
        });
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura();
        });
        defineTecla(
            Qt::Key_H,
            [this] {
                if (cds_.active() && !cds_.isEmpty()) {
                    trata_tecla_cadastro(Qt::Key_H, 2, this, cds_);
                }
                // The history loads this desk's rights back; its changes are the order's.
                restaura();
            },
            Qt::ControlModifier);
    }

    // Start-up and F11: rights, the initial order, no filters, the open orders.
    void preparaInicio() {
        // Read straight after the desk's own access check and before the order screen's rights are
        // loaded on the next line; keep that order, or the button may follow the rights of the
        // other screen.
        btnbaixar_->setEnabled(permite_gravar_tela);
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaOrdem);
        // The index and the blue title are set as a pair, and before btnlimparClick, whose reload
        // already sorts by indice_.
        indice_ = "IDXNUMERO";
        pintaTitulo(0);
        btnlimparClick();
    }

    // The screen context of the workshop order, under whose screen this desk's changes are audited.
    void restaura() {
        titulo_tela_atual = kTituloGerenciar;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaOrdem);
    }

    // May run twice, from done() and then from the destructor; the tests on active() make the
    // second pass skip the dataset.
    void fecha() {
        libera_bloqueio_registro();
        descartaPendentes();
        if (cds_.active()) {
            cds_.close();
        }
    }

    // Two levels are undone: cancel() drops an edit not yet posted, cancelUpdates() the posted
    // changes still waiting in the change log.
    void descartaPendentes() {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
        }
    }

    void mostraLinha() {
        // With no rows, the fields are emptied instead of keeping the last order's data. A null
        // value, or a column the dataset lacks, also shows as empty text.
        const bool ha = cds_.active() && !cds_.isEmpty();
        for (std::size_t i = 0; i < kExibicoesGerenciar.size(); ++i) {
            const db::Field* f = ha ? cds_.findField(kExibicoesGerenciar[i].campo) : nullptr;
            exibicoes_[i]->setText(f && !f->isNull() ? f->asString() : QString());
        }
    }

    // For when the set of rows or their order has changed. Where only the cursor or one row's
    // values change, pesquisa and releLinha notify the bound views without reloading the model.
    void atualizaGrade() {
        modelo_->recarrega();
        ui::FonteDados::avisaMudanca(cds_);
        mostraLinha();
    }

    // 1. Reload by the status chosen, the filters of the dialog, in the stored sort order.
    void filtra_ordens_servico() {
        const int s = grupo_->checkedId();
        // -1 means that no button is checked yet, and there is no status to ask for.
        if (s < 0) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Filtrando as Ordens de Serviço. Aguarde..."));
        // It must be a named variable: its destructor runs when the function is left, also by an
        // exception from open(), whereas an unnamed temporary would end on this very line.
        const FimBarraProgresso fim;
        // The lock and the unsaved edits belong to the rows about to be replaced, so both go
        // before the dataset is closed.
        libera_bloqueio_registro();
        descartaPendentes();
        if (cds_.active()) {
            cds_.close();
        }
        provider_.setSql(kSqlGerenciar);
        provider_.param("FILTRO") = QStringLiteral("Gerenciar");
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("CLIENTE") = filtro_cliente_ordem_servico;
        provider_.param("VEICULO") = filtro_veiculo_ordem_servico;
        provider_.param("STATUS") =
            QString::fromLatin1(kStatusGerenciar[static_cast<std::size_t>(s)].status);
        // Left null: the desk looks for a number among the rows already loaded, through pesquisa,
        // and not by a new query.
        provider_.param("NUMERO") = db::Value();
        cds_.open();
        // The indexes are defined again after each open, and before setIndexName asks for one of
        // them by name.
        for (const IndiceGerenciar& x : kIndicesGerenciar) {
            cds_.addIndex(x.nome, x.campos, x.descendentes);
        }
        cds_.setIndexName(indice_);
        cds_.first();
        atualizaGrade();
        grade_->setFocus();
    }

    void pintaTitulo(int coluna) {
        modelo_->azul = coluna;
        // The view asks headerData again only when told. The whole range is announced because two
        // titles change, the one losing the blue and the one gaining it.
        Q_EMIT modelo_->headerDataChanged(Qt::Horizontal, 0, modelo_->columnCount() - 1);
    }

    // 2. A title sorts by its column ("VR." does not).
    void tituloClick(int coluna) {
        const std::string campo = modelo_->colunas().at(static_cast<std::size_t>(coluna)).campo;
        for (const IndiceGerenciar& x : kIndicesGerenciar) {
            if (campo == x.campo) {
                pintaTitulo(coluna);
                indice_ = x.nome;
                // indice_ is already stored at this point, so a title clicked while the dataset is
                // closed still decides the order of the next load.
                if (cds_.active()) {
                    cds_.setIndexName(indice_);
                    atualizaGrade();
                }
                return;
            }
        }
    }

    // 3. A search among the rows loaded; not found, the cursor stays where it was.
    void pesquisa(const PesquisaGerenciar& p) {
        if (!cds_.active()) {
            return;
        }
        // The rows are put in the order of the searched field, but indice_ is left alone: the next
        // reload goes back to the order chosen by title.
        cds_.setIndexName(p.indice);
        // The row is remembered by order number, not by position, since the new sort order moves
        // it. It is located again after the reload, so the query window opens over the same
        // selection.
        const QString atual = cds_.isEmpty() ? QString() : cds_.fieldByName("NUMERO").asString();
        atualizaGrade();
        if (!atual.isEmpty()) {
            cds_.locate("NUMERO", {db::Value(atual.toInt())});
        }
        // Cleared first, so that a query window left without an answer gives an empty text and not
        // the answer to the previous search.
        texto_retorno.clear();
        titulo_campo_consulta = QString::fromUtf8(p.titulo);
        tipo_campo_consulta = QString::fromLatin1(p.tipo);
        abreTela(QStringLiteral("frmconsulta"), this);
        titulo_tela_atual = kTituloGerenciar;
        const QString digitado = texto_retorno.trimmed();
        bool achou = false;
        if (!digitado.isEmpty()) {
            // The position from before the search, to go back to when nothing is found. It is read
            // after the index change, so it counts in the same order that setRecNo uses.
            const int onde = cds_.recNo();
            // For a number field, "123" is located as 123, while "12a" fails the conversion and
            // counts as not found without a search.
            if (std::string_view(p.tipo) == "ftInteger") {
                bool ok = false;
                const int n = digitado.toInt(&ok);
                achou = ok && cds_.locate(p.campo, {db::Value(n)});
            } else {
                achou = cds_.locate(p.campo, {db::Value(digitado)});
            }
            if (!achou && onde > 0) {
                cds_.setRecNo(onde);
            }
        }
        ui::FonteDados::avisaMudanca(cds_);
        mostraLinha();
        if (!achou) {
            mostra_mensagem(QString::fromUtf8(p.inexistente));
        }
        grade_->setFocus();
    }

    // 0 stands for "no order selected"; the buttons test for less than 1 before they work on the
    // row.
    int numeroAtual() {
        if (!cds_.active() || cds_.isEmpty()) {
            return 0;
        }
        return cds_.fieldByName("NUMERO").asInteger();
    }

    // The selected row read again from the table, as stored; false when it is gone.
    bool releLinha() {
        // Unsaved edits go first, so that the later merge cannot turn them into stored values.
        descartaPendentes();
        db::Statement st(dm->Firebird, kSqlLinhaGravada);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numeroAtual();
        st.execute();
        if (!st.next()) {
            st.close();
            return false;
        }
        cds_.edit();
        // Fields are matched by name, so each column of kSqlLinhaGravada must also exist in the
        // dataset. Columns outside that query, such as the customer's name and the plate, keep the
        // values of the last load.
        for (int i = 0; i < st.fieldCount(); ++i) {
            cds_.fieldByName(st.fieldName(i)).setValue(st.field(i));
        }
        st.close();
        cds_.post();
        // Makes the values just read the new baseline. Without it they would count as the user's
        // own change: changeCount() would not be zero in btnreabrirClick, and a later
        // cancelUpdates() would bring the old values back.
        cds_.mergeChangeLog();
        ui::FonteDados::avisaMudanca(cds_);
        mostraLinha();
        return true;
    }

    // 4. Refresh and lock probe: nobody else may hold the order now; no lock stays.
    void releEBloqueia(const QString& inexistente) {
        if (!releLinha()) {
            // The list is reloaded before the message, so the missing order is already off the
            // grid when the user reads it.
            filtra_ordens_servico();
            mostra_mensagem(inexistente, true);
        }
        sondaBloqueio();
    }

    void sondaBloqueio() {
        // A failed probe is passed on after the cleanup, which stops the caller before it opens
        // the closing window or changes the status.
        try {
            testa_bloqueio_ordem_servico(dm->Firebird, numeroAtual());
        } catch (...) {
            descartaPendentes();
            throw;
        }
    }

    void focaGrade(const QString& mensagem) {
        mostra_mensagem(mensagem);
        grade_->setFocus();
    }

    QString status() { return cds_.fieldByName("STATUS").asString(); }

    void btnlimparClick() {
        filtro_veiculo_ordem_servico = 0;
        filtro_cliente_ordem_servico = 0;
        // Checking the first button signals a change only if another status was chosen. The flag
        // mutes that signal and the explicit call below loads the list, so there is one load in
        // either case.
        limpando_ = true;
        grupo_->button(0)->setChecked(true);
        limpando_ = false;
        filtra_ordens_servico();
    }

    void btnnovoClick() {
        // Cleared because the global may still hold the number of an order closed earlier from
        // this desk.
        numero_documento = 0;
        abre_tela_ou_avisa(
            kTelaOrdem, QStringLiteral("Abertura das Ordens de Serviço (Oficina Mecânica)"), this);
        restaura();
        filtra_ordens_servico();
    }

    void btnfiltroClick() {
        // The dialog is modal, so the filter globals are settled when the reload reads them.
        // Leaving it without "Filtrar" leaves both at 0, and the list comes back without the
        // earlier filter.
        mostra_filtro_ordem_servico(this);
        titulo_tela_atual = kTituloGerenciar;
        filtra_ordens_servico();
    }

    // 5. The closing window for the row, or for the newest version of a superseded one.
    void btnbaixarClick() {
        if (numeroAtual() < 1) {
            mostra_mensagem(
                QStringLiteral("Não Existem Ordens de Serviço a serem Baixados. Verifique..."));
            return;
        }
        releEBloqueia(
            QStringLiteral("Não Existem Ordens de Serviço a serem Baixados. Verifique..."));
        numero_documento = numeroAtual();
        // A superseded order is not closed itself. If row 120 is "Alterada" with original number
        // 100, the number handed over is the newest version found for 100, say 135.
        if (status() == QLatin1String("Alterada")) {
            numero_documento = busca_ultima_versao_ordem_servico(
                dm->Firebird, empresa_atual,
                cds_.fieldByName("NUMERO_ORDEM_SERVICO_ORIGINAL").asInteger());
        }
        abre_tela_ou_avisa(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa"),
                           QStringLiteral("Baixa da Ordem de Serviço"), this);
        restaura();
        filtra_ordens_servico();
    }

    // 6. A closed (or open) order back to "Aberta"; its closing date and values stay.
    void btnreabrirClick() {
        const QString vazio =
            QStringLiteral("Não Existem Ordens de Serviço a serem Alterados. Verifique...");
        if (numeroAtual() < 1) {
            mostra_mensagem(vazio);
            return;
        }
        // The status tested below is the stored one: another station may have invoiced or
        // cancelled the order since the list was loaded.
        releEBloqueia(vazio);
        const QString s = status();
        if (s == QLatin1String("Faturada") || s == QLatin1String("Cancelada") ||
            s == QLatin1String("Alterada")) {
            focaGrade(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + s +
                      QStringLiteral(". Impossível Reabrir a Ordem de Serviço"));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Reabrir a Ordem de Serviço ?"))) {
            return;
        }
        cds_.edit();
        cds_.fieldByName("STATUS").setValue(QStringLiteral("Aberta"));
        cds_.post();
        // releLinha emptied the change log, so a count here can only come from this edit; zero
        // means there is nothing to write.
        if (cds_.changeCount() == 0) {
            return;
        }
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaOrdem);
        try {
            // If the write fails, the dataset still says "Aberta". The reload brings back the
            // stored status before the error goes on to the user.
            grava_ordem_servico(dm->Firebird, cds_);
        } catch (...) {
            filtra_ordens_servico();
            throw;
        }
        filtra_ordens_servico();
    }

    // 7. The DAV printed and marked by the one print routine; only this row is read again.
    void btnimprimirClick() {
        const int numero = numeroAtual();
        if (numero < 1) {
            ecf::finaliza_modo_tef_impressora_fiscal();
            mostra_mensagem(
                QStringLiteral("Não Existem Ordens de Serviço a serem Impressos. Verifique..."));
            return;
        }
        // The steps after printing sit in a destructor, so they run on each way out, an exception
        // from the print routine included. Only the row read is wrapped: an exception thrown
        // during unwinding would end the program. The row is refreshed in place, which keeps the
        // list and the selection as they were.
        struct Volta {
            Tfrmmov_ordem_servico_oficina_mecanica_gerenciar* j;
            ~Volta() {
                titulo_tela_atual = kTituloGerenciar;
                limpa_sem_falha([this] { j->releLinha(); });
                j->grade_->setFocus();
            }
        } volta{this};
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaOrdem);
        imprime_dav_ordem_servico(this, numero);
    }

    // 8. The order to its customer by e-mail.
    void btnemailClick() {
        envia_email_ordem_servico(this, numeroAtual());
        restaura();
        grade_->setFocus();
    }

    // Declared before cds_, which holds a pointer to it: members are destroyed in reverse order,
    // so the dataset goes first and never outlives its provider.
    db::Provider provider_;
    db::ClientDataSet cds_;
    QTableView* grade_ = nullptr;
    ModeloGradeGerenciar* modelo_ = nullptr;
    QButtonGroup* grupo_ = nullptr;
    QPushButton* btnbaixar_ = nullptr;
    std::array<QLineEdit*, 12> exibicoes_{};
    // Always the name of an entry of kIndicesGerenciar, since each reload passes it to
    // setIndexName.
    std::string indice_ = "IDXNUMERO";
    bool limpando_ = false;
};

}  // namespace gerenciar

void registra_tela_gerenciar_ordem_servico() {
    registerScreen(
        gerenciar::kTelaGerenciar, gerenciar::kTituloGerenciar,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            // The caller owns the window through the pointer, although it also has a Qt parent;
            // deleted first, a child takes itself off its parent's list and is not deleted twice.
            return std::make_unique<gerenciar::Tfrmmov_ordem_servico_oficina_mecanica_gerenciar>(
                pai);
        });
}

}  // namespace zx::ordem_servico
