/*
 * Lists purchase orders from a procedure and starts their creation, closing, reopening, deletion
 * and printing. filtra_ordens_compra is the centre: it closes the list, sets the parameters, opens
 * it again, rebuilds the indexes and selects the first row; the actions that change an order end
 * in it. The grid's row is the selection, so the dataset cursor is moved there before a field is
 * read. Order numbers, search answers, the current title and rights pass between windows in
 * globals, so they have to be set or restored around each window opened. Reopening and deletion
 * write through a second dataset holding just that order.
 */
#include "finance/payables/umov_ordem_compra_gerenciar.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/payables/umov_ordem_compra.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <utility>

namespace zx::pagar {
namespace gerenciar_ordem {

const QString kTela = QStringLiteral("frmmov_ordem_compra_gerenciar");
// Serves twice: as the window opened for a new order, and as the privilege entry that restaura
// loads into tela_sistema_atual.
const QString kTelaOrdem = QStringLiteral("frmmov_ordem_compra");
const QString kTitulo = QStringLiteral("Ordens de Compra");

// Besides the grid's columns this feeds the fields under the list and gives mudaOrdem the supplier
// code, so a column is not spare just because the grid lacks it. FILTRO carries the name of the
// search in force; the other search parameters stay null unless that search uses them.
const char* const kSqlLista =
    "SELECT EMPRESA, NUMERO, EMISSAO, DESCRICAO, FORNECEDOR, NOME_FORNECEDOR, FONE_01_FORNECEDOR, FAX_FORNECEDOR, "
    "NOME_CONTATO_FINANCEIRO, FUNCIONARIO, NOME_FUNCIONARIO, VEICULO, DESCRICAO_VEICULO, PLACA_VEICULO, VALOR, STATUS "
    "FROM PRO_MOV_ORDEM_COMPRA(:FILTRO, :EMPRESA, :STATUS, :FORNECEDOR, :VEICULO, :EMISSAO) ORDER BY NUMERO";

// Company and number go together here, as the number is looked up within the current company.
const char* const kSqlOrdem = "SELECT * FROM MOV_ORDEM_COMPRA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO";

// The list's orders, one per column title.
const std::array<std::pair<const char*, const char*>, 7> kIndices = {{{"IDXNUMERO", "NUMERO"},
                                                                      {"IDXEMISSAO", "EMISSAO"},
                                                                      {"IDXDESCRICAO", "DESCRICAO;NUMERO"},
                                                                      {"IDXPLACA_VEICULO", "PLACA_VEICULO"},
                                                                      {"IDXDESCRICAO_VEICULO", "DESCRICAO_VEICULO"},
                                                                      {"IDXVALOR", "VALOR"},
                                                                      {"IDXSTATUS", "STATUS"}}};

// The values double as positions in kCaixas and caixas_: the box at position 2 calls filtro(2),
// which is PorFornecedor. Reordering one without the others would run the wrong search.
enum Filtro { PorNumero = 0, PorVeiculo = 1, PorFornecedor = 2, PorEmissao = 3 };

// The key named inside legenda is only text; tecla is what binds the shortcut, so the two have to
// be changed together.
struct Caixa {
    const char* nome;
    const char* legenda;
    int tecla;
};
const std::array<Caixa, 4> kCaixas = {{{"cbnumero", "Pesquisar pelo Número ( F2 )", Qt::Key_F2},
                                       {"cbveiculo", "Pesquisar pelo Veículo ( F3 )", Qt::Key_F3},
                                       {"cbfornecedor", "Pesquisar pelo Fornecedor ( F4 )", Qt::Key_F4},
                                       {"cbemissao", "Pesquisar pela Data Emissão ( F5 )", Qt::Key_F5}}};
// The position becomes the button's id in grupo_ and picks the text in the status table of
// filtra_ordens_compra, so 0, 1 and 2 must mean pending, closed and all in both places.
const std::array<Caixa, 3> kStatus = {{{"rbpendentes", "( F7 ) Exibir Somente os Pendentes", Qt::Key_F7},
                                       {"rbfechadas", "( F8 ) Exibir Somente as Fechadas", Qt::Key_F8},
                                       {"rbtodas", "( F9 ) Exibir todas as Ordens de Compra", Qt::Key_F9}}};

class Tfrmmov_ordem_compra_gerenciar : public ui::Janela {
public:
    // The SQL, the provider link and the widgets have to be ready before the privilege check,
    // because FormShow, handed to it as a callback, enables buttons and loads the list.
    explicit Tfrmmov_ordem_compra_gerenciar(QWidget* pai) : ui::Janela(pai), provider_(dm->Firebird, "MOV_ORDEM_COMPRA") {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = kTitulo;
        carrega_dados_sessao();
        tela_cheque_emitido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_emitido"));
        provider_.setSql(kSqlLista);
        cds_.setProvider(&provider_);
        monta();
        exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
    }
    ~Tfrmmov_ordem_compra_gerenciar() override {
        if (cds_.active()) {
            cds_.close();
        }
    }

protected:
    // Watches the grid and the status buttons. Ctrl+Delete on the grid is swallowed and does
    // nothing. Enter closes the selected order only while the Baixar button is enabled, so the
    // keyboard follows the same right that FormShow applied to the button.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        pinta_escolha_sob_mouse(grupo_, alvo, evento);
        if (alvo == grade_ && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && btnbaixar_->isEnabled()) {
                executa([this] { btnbaixarClick(); });
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Takes two grid columns, the label and then the box, which is why the callers pass columns 0
    // and 2. The box refuses focus, so Tab passes over it.
    QLineEdit* exibicao(QGridLayout* g, int linha, int coluna, const QString& rotulo, const char* nome) {
        g->addWidget(new QLabel(rotulo, this), linha, coluna);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(e, linha, coluna + 1);
        return e;
    }

    // Only builds and connects: the list is still closed here, and the first load comes from
    // FormShow.
    void monta() {
        auto* layout = new QVBoxLayout(this);
        grade_ = nova_grade_titulos("dbordem_compra", this);
        modelo_ = new ModeloOrdemAzul(cds_, grade_);
        modelo_->defineColunas({{"NUMERO", QStringLiteral("Número"), {}, true},
                                {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                                {"DESCRICAO", QStringLiteral("Descrição da Ordem de Compra"), {}, true},
                                {"PLACA_VEICULO", QStringLiteral("Placa"), {}, true},
                                {"DESCRICAO_VEICULO", QStringLiteral("Descrição do Veículo"), {}, true},
                                {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
                                {"STATUS", QStringLiteral("Status"), {}, true}});
        grade_->setModel(modelo_);
        grade_->installEventFilter(this);
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { escolheIndice(coluna); }); });
        connect(grade_, &QTableView::doubleClicked, this, [this] {
            if (btnbaixar_->isEnabled()) {
                executa([this] { btnbaixarClick(); });
            }
        });
        // setModel gives the view a new selection model, so this connection has to come after it.
        // A move of the current row, by key, mouse or setCurrentIndex, then refreshes the fields
        // under the list.
        connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) { mostraLinha(i.row()); });
        layout->addWidget(grade_);

        auto* dados = new QGridLayout;
        nome_fornecedor_ = exibicao(dados, 0, 0, QStringLiteral("Razão Social / Nome do Fornecedor"), "edtnome_fornecedor");
        contato_ = exibicao(dados, 0, 2, QStringLiteral("Contato Depto Financeiro"), "edtnome_contato_financeiro");
        fone_ = exibicao(dados, 1, 0, QStringLiteral("Fone 01"), "edtfone_01_fornecedor");
        fax_ = exibicao(dados, 1, 2, QStringLiteral("Fax"), "edtfax_fornecedor");
        funcionario_ = exibicao(dados, 2, 0, QStringLiteral("Nome do Funcionário"), "edtnome_funcionario");
        layout->addLayout(dados);

        auto* opcoes = new QHBoxLayout;
        grupo_ = new QButtonGroup(this);
        for (std::size_t i = 0; i < kStatus.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kStatus[i].legenda), this);
            r->setObjectName(QString::fromLatin1(kStatus[i].nome));
            r->installEventFilter(this);
            grupo_->addButton(r, static_cast<int>(i));
            opcoes->addWidget(r);
            // click() emits the clicked signal, which setChecked does not, so the key takes the
            // same path as the mouse and reloads the list.
            defineTecla(kStatus[i].tecla, [r] { r->click(); });
        }
        // A change of status reloads with no search, so a vehicle, supplier or date filter applied
        // before is dropped.
        connect(grupo_, &QButtonGroup::idClicked, this, [this](int) { executa([this] { filtra_ordens_compra(); }); });
        layout->addLayout(opcoes);
        auto* filtros = new QHBoxLayout;
        for (std::size_t i = 0; i < kCaixas.size(); ++i) {
            auto* c = new QCheckBox(QString::fromUtf8(kCaixas[i].legenda), this);
            c->setObjectName(QString::fromLatin1(kCaixas[i].nome));
            caixas_[i] = c;
            filtros->addWidget(c);
            // clicked comes from the user or from click(), not from setChecked, so the unticking
            // done by filtro and btnlimparClick starts no further search.
            connect(c, &QCheckBox::clicked, this, [this, i](bool marcada) {
                if (marcada) {
                    executa([this, i] { filtro(static_cast<int>(i)); });
                }
            });
            defineTecla(kCaixas[i].tecla, [c] { c->click(); });
        }
        layout->addLayout(filtros);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        const auto botao = [&](const char* nome, const char* texto, void (Tfrmmov_ordem_compra_gerenciar::*acao)()) {
            QPushButton* b = botao_janela(this, nome, QString::fromUtf8(texto), [this, acao] { (this->*acao)(); });
            botoes->addWidget(b);
            return b;
        };
        botao("btnnovo", "Novo", &Tfrmmov_ordem_compra_gerenciar::btnnovoClick);
        btnbaixar_ = botao("btnbaixar", "Baixar", &Tfrmmov_ordem_compra_gerenciar::btnbaixarClick);
        botao("btnalterar", "Alterar", &Tfrmmov_ordem_compra_gerenciar::btnalterarClick);
        btnexcluir_ = botao("btnexcluir", "Excluir", &Tfrmmov_ordem_compra_gerenciar::btnexcluirClick);
        botao("btnimprimir", "Imprimir", &Tfrmmov_ordem_compra_gerenciar::btnimprimirClick);
        botao("btnlimpar", "Limpar", &Tfrmmov_ordem_compra_gerenciar::btnlimparClick);
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        defineTecla(
            Qt::Key_H,
            [this] {
                if (!cds_.isEmpty()) {
                    trata_tecla_cadastro(Qt::Key_H, 2, this, cds_);
                    restaura();
                }
            },
            Qt::ControlModifier);
    }

    // indice_ is set to the order by number before btnlimparClick makes the first load, because
    // aplicaIndice reads it during that load. Column 0 is NUMERO, so the title marked agrees with
    // the index.
    void FormShow() {
        btnbaixar_->setEnabled(permite_gravar_tela);
        btnexcluir_->setEnabled(permite_excluir_tela);
        restaura();
        indice_ = "IDXNUMERO";
        modelo_->pintaOrdem(0);
        btnlimparClick();
    }

    // The opening window's rights and audit screen are the ones in force here.
    void restaura() {
        titulo_tela_atual = kTitulo;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaOrdem);
    }

    // The list's cursor on a row of the grid (the first for an invalid one).
    void vaiParaLinha(int linha) {
        // Grid rows follow the index in force, so the position is counted from the first record:
        // row 3 takes three next() calls. A row past the end stops at the end of the list.
        cds_.first();
        for (int l = 0; l < linha && !cds_.eof(); ++l) {
            cds_.next();
        }
    }

    // The fields under the list show the order of the grid's row, not where the list's cursor
    // last stood.
    void mostraLinha(int linha) {
        // With no row or an empty list the texts are blanked, so the details of an order no longer
        // selected do not stay on screen.
        const bool ha = linha >= 0 && !cds_.isEmpty();
        if (ha) {
            vaiParaLinha(linha);
        }
        const auto t = [&](const char* campo) {
            return ha && !cds_.fieldByName(campo).isNull() ? cds_.fieldByName(campo).asString() : QString();
        };
        nome_fornecedor_->setText(t("NOME_FORNECEDOR"));
        contato_->setText(t("NOME_CONTATO_FINANCEIRO"));
        fone_->setText(t("FONE_01_FORNECEDOR"));
        fax_->setText(t("FAX_FORNECEDOR"));
        funcionario_->setText(t("NOME_FUNCIONARIO"));
    }

    // A column title orders the list by its column from now on, refreshes included.
    void escolheIndice(int coluna) {
        // The column's field must be the whole index key or its first part. For DESCRICAO the
        // prefix tried is "DESCRICAO;", which fits "DESCRICAO;NUMERO" but not "DESCRICAO_VEICULO".
        // A column with no index would leave indice_ unchanged.
        const std::string campo = modelo_->colunas().at(static_cast<std::size_t>(coluna)).campo;
        for (const auto& [indice, campos] : kIndices) {
            if (std::string(campos) == campo || std::string(campos).rfind(campo + ";", 0) == 0) {
                indice_ = indice;
            }
        }
        modelo_->pintaOrdem(coluna);
        if (cds_.active()) {
            aplicaIndice();
        }
    }

    // The list in the order chosen, from its first row.
    void aplicaIndice() {
        // The index must already exist under this name; filtra_ordens_compra adds the indexes
        // after opening the list and before coming here.
        cds_.setIndexName(indice_);
        cds_.first();
        modelo_->recarrega();
        if (!cds_.isEmpty()) {
            grade_->setCurrentIndex(modelo_->index(0, 0));
        }
        // Called directly as well, because an empty list selects no row and the selection signal
        // could not be relied on to blank the fields.
        mostraLinha(cds_.isEmpty() ? -1 : 0);
    }

    // One refresh with the filter ticked, if any; the box is unticked again afterwards.
    void filtra_ordens_compra(int filtro = -1) {
        static const char* const status[] = {"Pendente", "Fechada", "Todos"};
        // checkedId gives -1 when no button is checked; that is read as 0, the pending orders.
        const int s = grupo_->checkedId() < 0 ? 0 : grupo_->checkedId();
        inicia_barra_progresso(0, QStringLiteral("Filtrando as Ordens de Compra. Aguarde..."));
        if (cds_.active()) {
            cds_.close();
        }
        // The parameters are set in full on each load. Those of the searches go back to null
        // first, so a supplier left from an earlier search cannot narrow this one.
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("STATUS") = QString::fromLatin1(status[s]);
        provider_.param("VEICULO") = db::Value();
        provider_.param("FORNECEDOR") = db::Value();
        provider_.param("EMISSAO") = db::Value();
        QString tipo = QStringLiteral("Todos");
        if (filtro == PorVeiculo && veiculo_ > 0) {
            tipo = QStringLiteral("Veiculo");
            provider_.param("VEICULO") = veiculo_;
        } else if (filtro == PorFornecedor && fornecedor_selecionado > 0) {
            tipo = QStringLiteral("Fornecedor");
            provider_.param("FORNECEDOR") = fornecedor_selecionado;
        } else if (filtro == PorEmissao && !data_emissao_documento.trimmed().isEmpty()) {
            tipo = QStringLiteral("Emissao");
            provider_.param("EMISSAO") = ui::leData(data_emissao_documento).value_or(QDate());
        }
        provider_.param("FILTRO") = tipo;
        try {
            cds_.open();
        } catch (...) {
            // A failed opening still has to take the progress bar down before the error goes on to
            // the caller.
            finaliza_barra_progresso();
            throw;
        }
        // The list is for display, so its fields keep no provider flags; changes to an order are
        // written through Ordem.
        for (int i = 0; i < cds_.fieldCount(); ++i) {
            cds_.field(i).setProviderFlags(0);
        }
        for (const auto& [indice, campos] : kIndices) {
            cds_.addIndex(indice, campos);
        }
        aplicaIndice();
        finaliza_barra_progresso();
        grade_->setFocus();
    }

    // Runs the search of box i. The boxes work as triggers: the others are unticked first and the
    // box itself at the end. The lookup windows answer through texto_retorno or codigo_retorno,
    // which are cleared before opening so that an old answer is not taken for a new one.
    void filtro(int i) {
        for (std::size_t j = 0; j < caixas_.size(); ++j) {
            if (static_cast<int>(j) != i) {
                caixas_[j]->setChecked(false);
            }
        }
        switch (i) {
        case PorNumero: {
            texto_retorno.clear();
            titulo_campo_consulta = QStringLiteral("Número");
            tipo_campo_consulta = QStringLiteral("ftInteger");
            abreTela(QStringLiteral("frmconsulta"), this);
            titulo_tela_atual = kTitulo;
            // Text that is not a number becomes 0, which localiza refuses, so an empty answer gets
            // the same message as an unknown number. Only the orders now loaded are searched.
            const int numero = texto_retorno.trimmed().toInt();
            if (!localiza(numero)) {
                mostra_mensagem(QStringLiteral("Número da Ordem de Compra Inexistente. Verifique..."));
            }
            break;
        }
        case PorVeiculo:
            texto_retorno.clear();
            codigo_retorno = veiculo_ = 0;
            abreTela(QStringLiteral("frmcons_veiculo"), this);
            titulo_tela_atual = kTitulo;
            // Without a choice the list stays as it is, but veiculo_ has already been set back to
            // 0. The supplier search below works the same way with fornecedor_selecionado.
            if (codigo_retorno > 0) {
                veiculo_ = codigo_retorno;
                filtra_ordens_compra(PorVeiculo);
            }
            break;
        case PorFornecedor:
            texto_retorno.clear();
            codigo_retorno = fornecedor_selecionado = 0;
            forms::define_filtro_pessoa(forms::Fornecedores);
            origem_dados = QStringLiteral("Servidor");
            abreTela(QStringLiteral("frmcons_pessoa"), this);
            titulo_tela_atual = kTitulo;
            if (codigo_retorno > 0) {
                fornecedor_selecionado = codigo_retorno;
                filtra_ordens_compra(PorFornecedor);
            }
            break;
        case PorEmissao:
            titulo_campo_consulta = QStringLiteral("Emissão");
            tipo_campo_consulta = QStringLiteral("ftDate");
            texto_retorno.clear();
            data_emissao_documento.clear();
            abreTela(QStringLiteral("frmconsulta"), this);
            titulo_tela_atual = kTitulo;
            // The date is parsed here and stored again as dd/MM/yyyy text, because
            // filtra_ordens_compra parses data_emissao_documento itself when it fills the EMISSAO
            // parameter.
            if (const auto d = ui::leData(texto_retorno.trimmed())) {
                data_emissao_documento = d->toString(QStringLiteral("dd/MM/yyyy"));
                filtra_ordens_compra(PorEmissao);
            } else {
                mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
            }
            grade_->setFocus();
            break;
        }
        caixas_[static_cast<std::size_t>(i)]->setChecked(false);
    }

    // The cursor on the listed order `numero`; false when the list does not hold it.
    bool localiza(int numero) {
        if (numero < 1 || cds_.isEmpty()) {
            return false;
        }
        int linha = 0;
        for (cds_.first(); !cds_.eof(); cds_.next(), ++linha) {
            if (cds_.fieldByName("NUMERO").asInteger() == numero) {
                // linha has counted along with the cursor, so it is the grid row of the order.
                // Selecting it can fire mostraLinha, which walks the same cds_, so the loop has to
                // end right here.
                grade_->setCurrentIndex(modelo_->index(linha, 0));
                return true;
            }
        }
        // The cursor goes back to the first record while the grid keeps its selection; the two may
        // differ until mostraLinha or numeroAtual lines them up again.
        cds_.first();
        return false;
    }

    // Gives 0 for an empty list, which the callers catch by testing for less than 1. It also
    // leaves the cursor on the grid's current row, or on the first when none is current, and
    // mudaOrdem depends on that to read the supplier and status.
    int numeroAtual() {
        if (cds_.isEmpty()) {
            return 0;
        }
        const QModelIndex i = grade_->currentIndex();
        vaiParaLinha(i.isValid() ? i.row() : 0);
        return cds_.fieldByName("NUMERO").asInteger();
    }

    // Drops the search values and ticks, returns to the pending orders and loads once: setChecked
    // does not raise idClicked, so checking the first button causes no load of its own.
    void btnlimparClick() {
        veiculo_ = 0;
        fornecedor_selecionado = 0;
        data_emissao_documento.clear();
        for (QCheckBox* c : caixas_) {
            c->setChecked(false);
        }
        grupo_->button(0)->setChecked(true);
        filtra_ordens_compra();
    }

    // A new order, whatever number was handed around last.
    void btnnovoClick() {
        numero_documento = 0;
        abreTela(kTelaOrdem, this);
        restaura();
        filtra_ordens_compra();
    }

    // The closing window takes the order number from numero_documento, so it is set before the
    // window opens. The list is reloaded afterwards whether or not the order was closed there.
    void btnbaixarClick() {
        const int numero = numeroAtual();
        if (numero < 1) {
            mostra_mensagem(QStringLiteral("Não Existem Ordens de Compra a serem Baixados. Verifique..."));
            return;
        }
        numero_documento = numero;
        abreTela(QStringLiteral("frmmov_ordem_compra_baixa"), this);
        restaura();
        filtra_ordens_compra();
    }

    // Printing changes no order here, so only the title is put back and the list is not reloaded.
    void btnimprimirClick() {
        const int numero = numeroAtual();
        if (numero < 1) {
            mostra_mensagem(QStringLiteral("Não Existem Ordens de Compra a serem Impressos. Verifique..."));
            return;
        }
        imprime_ordem_compra(numero, this);
        titulo_tela_atual = kTitulo;
    }

    // The stored order read for its change, audited as the opening window's.
    struct Ordem {
        db::Provider provider{dm->Firebird, "MOV_ORDEM_COMPRA"};
        db::ClientDataSet cds;
        // History and error handling are registered and both parameters set before the opening.
        // provider is declared before cds, so it is destroyed after the dataset that points to it.
        explicit Ordem(int numero) {
            provider.setSql(kSqlOrdem);
            registra_historico_provider(provider);
            cds.setProvider(&provider);
            registra_tratamento_erro(cds, QStringLiteral("MOV_ORDEM_COMPRA"));
            provider.param("EMPRESA") = empresa_atual;
            provider.param("NUMERO") = numero;
            cds.open();
        }
    };

    // Reopening and deletion: the warning, the question, the cheque gate, then the order's
    // change with its company cheques in one transaction (the titles go with the order).
    void mudaOrdem(bool exclui) {
        // This must come before the reads below, since it puts the cursor on the selected order.
        // With exclui true the order is deleted; with false its status goes back to "Pendente".
        const int numero = numeroAtual();
        if (numero < 1) {
            mostra_mensagem(exclui ? QStringLiteral("Não Existem Ordens de Compra a serem Excluídos. Verifique...")
                                   : QStringLiteral("Não Existem Ordens de Compra a serem Alterados. Verifique..."));
            return;
        }
        // Supplier, name and status are copied out now, while the cursor is known to be on the
        // order, and the copies serve the messages, the cheque check and the save.
        const QString nome = cds_.fieldByName("NOME_FORNECEDOR").isNull() ? QString()
                                                                          : cds_.fieldByName("NOME_FORNECEDOR").asString();
        const int fornecedor = cds_.fieldByName("FORNECEDOR").isNull() ? 0 : cds_.fieldByName("FORNECEDOR").asInteger();
        const bool fechada = cds_.fieldByName("STATUS").asString() == QLatin1String("Fechada");
        // Deletion takes an order of either status and only adds a warning for a closed one;
        // reopening refuses an order that is not "Fechada".
        if (exclui) {
            if (fechada) {
                mostra_mensagem(QStringLiteral("Excluíndo a Ordem de Compra do Fornecedor ") + nome +
                                QStringLiteral("\ro Sistema irá Estornar todas as Parcelas do Contas a Pagar."));
            }
            if (!confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Ordem de Compra de"), nome)) {
                return;
            }
        } else {
            if (!fechada) {
                mostra_mensagem(QStringLiteral("Somente é possível alterar Ordens de Compra \"Fechada\". Verifique..."));
                return;
            }
            mostra_mensagem(QStringLiteral("A Ordem de Compra do Fornecedor ") + nome +
                            QStringLiteral(" se encontra Fechada\rAlterando o Status de \"Fechada\" para \"Pendente\" o "
                                           "Sistema irá Estornar todas as Parcelas do Contas a Pagar"));
            if (!mostra_confirmacao(
                    QStringLiteral("Desejas realmente alterar o Status de \"Fechada\" para \"Pendente\" ?"))) {
                return;
            }
        }
        // Asked after the user has agreed and before anything is written. A false answer leaves
        // the order as stored, though the list is still reloaded at the end.
        const bool liberado = situacao_cheques_ordem_compra(this, fornecedor, numero);
        titulo_tela_atual = kTitulo;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTela);
        if (liberado) {
            Ordem o(numero);
            // The order is read afresh, so it is empty if it was removed after the list was
            // loaded; then nothing is written and the reload brings the list up to date.
            if (!o.cds.isEmpty()) {
                if (exclui) {
                    // deleteRecord and post change only the dataset in memory;
                    // grava_ordem_compra_com_cheques below is what sends the change to the
                    // database.
                    o.cds.deleteRecord();
                } else {
                    o.cds.edit();
                    o.cds.fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
                    o.cds.post();
                }
                try {
                    grava_ordem_compra_com_cheques(o.cds, fornecedor, numero);
                } catch (...) {
                    // The list is reloaded before the error goes on, so that it shows what is
                    // stored and not what was attempted.
                    filtra_ordens_compra();
                    throw;
                }
            }
        }
        filtra_ordens_compra();
    }
    void btnalterarClick() { mudaOrdem(false); }
    void btnexcluirClick() { mudaOrdem(true); }

    // cds_ points to provider_, so provider_ is declared first and destroyed last.
    db::Provider provider_;
    db::ClientDataSet cds_;
    // The pointers to widgets and to the model own nothing; Qt deletes the objects through their
    // parents.
    QTableView* grade_ = nullptr;
    ModeloOrdemAzul* modelo_ = nullptr;
    // Kept across reloads, so a refreshed list comes back in the order last chosen.
    std::string indice_ = "IDXNUMERO";
    QButtonGroup* grupo_ = nullptr;
    std::array<QCheckBox*, 4> caixas_{};
    QPushButton* btnbaixar_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    QLineEdit* nome_fornecedor_ = nullptr;
    QLineEdit* contato_ = nullptr;
    QLineEdit* fone_ = nullptr;
    QLineEdit* fax_ = nullptr;
    QLineEdit* funcionario_ = nullptr;
    // The vehicle of the last vehicle search (no other window reads it).
    int veiculo_ = 0;
};

}  // namespace gerenciar_ordem

// Registration builds no window: the lambda does that when it is called, so this has to run before
// the list can be opened by name.
void registra_tela_ordem_compra_gerenciar() {
    registerScreen(gerenciar_ordem::kTela, gerenciar_ordem::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<gerenciar_ordem::Tfrmmov_ordem_compra_gerenciar>(pai);
    });
}

}  // namespace zx::pagar
