#include "finance/payables/umov_contas_pagar.h"

#include "finance/payables/baixa_titulos_pagar.h"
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
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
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
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <tuple>

namespace zx::pagar {
namespace {

const QString kTituloPagar = QStringLiteral("Contas a Pagar");

// The grid's rows, DIAS_ATRAZO left for the window to work out against today. Only the columns
// the grid, the panel and the bulk settlements use: every other column of the listing is empty
// in these events, and reading them costs the reload a third of its time.
constexpr const char* kColunasTitulosPagar =
    "SELECT P.EMPRESA, P.DOCUMENTO, P.FORNECEDOR, P.NOME_FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO, "
    "P.VENCIMENTO, P.VALOR, P.REFERENCIA, P.OBSERVACAO, P.VALOR_PAGO, P.JUROS_PAGO, P.DESCONTO_CONCEDIDO, P.SALDO, "
    "P.SALDO_LIQUIDO, P.SELECIONA_REGISTRO, P.ULTIMA_DATA_PAGAMENTO, P.DATA_ALTERACAO, P.PROVISAO, "
    "P.PROVISAO_DESCRICAO, CAST(NULL AS INTEGER) DIAS_ATRAZO FROM PRO_MOV_CONTAS_PAGAR";

// The listing's own "Pago" gives its cleared cheques a balance and "Todos" lists only settled
// titles; the views take the titles and cheques each needs from the events that hold them:
// active titles only, pending cheques with their value, cleared ones with none and their date.
std::string sqlVista(int vista) {
    const std::string colunas = kColunasTitulosPagar;
    const std::string pendentes = colunas + "('Pendente', :EMPRESA, NULL, NULL, NULL, NULL, NULL) P";
    const std::string pagos =
        colunas + "('Pago', :EMPRESA, NULL, NULL, NULL, NULL, NULL) P WHERE P.DOCUMENTO <> 'CH'";
    const std::string baixados =
        colunas + "('Todos', :EMPRESA, NULL, NULL, NULL, NULL, NULL) P WHERE P.DOCUMENTO = 'CH' AND P.SALDO = 0";
    switch (vista) {
    case 0:
        return pendentes;
    case 1:
        return pagos + " UNION ALL " + baixados;
    default:
        return pendentes + " UNION ALL " + pagos + " UNION ALL " + baixados;
    }
}

class Tfrmmov_contas_pagar : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar(QWidget* pai) : ui::Janela(pai), provTitulos_(dm->Firebird, "MOV_CONTAS_PAGAR") {
        setObjectName(QStringLiteral("frmmov_contas_pagar"));
        setWindowTitle(kTituloPagar);
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        fornecedor_selecionado = 0;
        titulos_.setProvider(&provTitulos_);
        titulos_.onCalcFields = [this](db::ClientDataSet& t) {
            calcula_dias_atraso_pagar(t, hoje_);
        };
        montaTela();
        defineTeclas();
        verificaAoMostrar([this] { return verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle()); },
                          [this] { FormShow(); });
    }

    ~Tfrmmov_contas_pagar() override {
        hide();
        limpa_sem_falha([this] {
            descartaPendentes();
            titulos_.setFiltered(false);
        });
        delete grade_;
        titulos_.close();
        libera_memoria_processo();
    }

private:
    // ---- screen

    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        grade_ = nova_grade_titulos("dbcontas_pagar", this);
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(grade_);

        auto* vistas = new QHBoxLayout;
        grupo_ = new QButtonGroup(this);
        for (std::size_t i = 0; i < kVistasTitulosPagar.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kVistasTitulosPagar[i].legenda), this);
            r->setObjectName(QString::fromLatin1(kVistasTitulosPagar[i].nome));
            r->installEventFilter(this);
            grupo_->addButton(r, static_cast<int>(i));
            vistas->addWidget(r);
        }
        connect(grupo_, &QButtonGroup::idClicked, this, [this](int i) { executa([this, i] { escolheVista(i); }); });
        vistas->addStretch();
        for (const char* dica : {"( F10 ) - Selecionar Todos os Títulos",
                                 "( F11 ) - Desmarcar Todos os Títulos Selecionados", "( F6 ) Outras Funções"}) {
            auto* l = new QLabel(QString::fromUtf8(dica), this);
            l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
            vistas->addWidget(l);
        }
        layout->addLayout(vistas);

        auto* dados = new QGridLayout;
        int linha = 0;
        for (auto [legenda, nome, campo] :
             {std::tuple{"Referência", "lblreferencia", &referencia_},
              std::tuple{"Observação", "lblobservacao", &observacao_}}) {
            dados->addWidget(new QLabel(QString::fromUtf8(legenda), this), linha, 0);
            *campo = campo_janela(this, nome, true);
            dados->addWidget(*campo, linha++, 1, 1, 5);
        }
        painel_ = monta_painel_fornecedor_pagar(this, dados, linha);
        layout->addLayout(dados);

        auto* botoes = new QHBoxLayout;
        btnbaixar_ = botao_janela(this, "btnbaixar", QStringLiteral("Baixar"), [this] { btnbaixarClick(); });
        btnalterar_ = botao_janela(this, "btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
        btnexcluir_ = botao_janela(this, "btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); });
        for (QPushButton* b :
             {btnbaixar_, btnalterar_, btnexcluir_,
              botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); }),
              botao_janela(this, "btnfiltro", QStringLiteral("Filtro (F12)"), [this] { btnfiltroClick(); }),
              botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }),
              botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); })}) {
            botoes->addWidget(b);
        }
        layout->addLayout(botoes);

        popup_ = new QMenu(this);
        popup_->setObjectName(QStringLiteral("pm_opcao"));
        const auto item = [this](const char* nome, const QString& legenda, void (Tfrmmov_contas_pagar::*acao)()) {
            return item_popup(popup_, nome, legenda, [this, acao] { (this->*acao)(); });
        };
        item("pm_seleciona_registro", QStringLiteral("&2 - Selecionar o Título"), &Tfrmmov_contas_pagar::seleciona);
        mnidinheiro_ = item("pm_pagamento_dinheiro", QStringLiteral("&3 - Pagamento dos Títulos com Dinheiro"),
                            &Tfrmmov_contas_pagar::pagamentoDinheiro);
        mnicheque_empresa_ =
            item("pm_pagamento_cheque_empresa", QStringLiteral("&4 - Pagamento dos Titulos com Cheques da Empresa"),
                 &Tfrmmov_contas_pagar::pagamentoChequeEmpresa);
        mnicheque_cliente_ =
            item("pm_pagamento_cheque_cliente", QStringLiteral("&5 - Pagamento dos Titulos com Cheques de Clientes"),
                 &Tfrmmov_contas_pagar::pagamentoChequeCliente);
        item("pm_visualizar_documento", QStringLiteral("&6 - Visualizar Produtos / Despesas do Título"),
             &Tfrmmov_contas_pagar::visualizaDocumento);
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { popup_->popup(grade_->viewport()->mapToGlobal(p)); });
        connect(grade_, &QTableView::doubleClicked, this, [this] { executa([this] { baixaSeHabilitado(); }); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { tituloClick(coluna); }); });
    }

    void defineTeclas() {
        defineTecla(Qt::Key_F2, [this] { abre(QStringLiteral("frmcons_produto_individual")); });
        defineTecla(Qt::Key_F6, [this] { popup_->popup(QPoint(200, 200)); });
        for (std::size_t i = 0; i < kVistasTitulosPagar.size(); ++i) {
            defineTecla(kVistasTitulosPagar[i].tecla,
                        [this, i] { escolheVista(static_cast<int>(i)); });
        }
        defineTecla(Qt::Key_F10, [this] { marcaTodos(true); });
        defineTecla(Qt::Key_F11, [this] { marcaTodos(false); });
        defineTecla(Qt::Key_F12, [this] { btnfiltroClick(); });
        defineTecla(Qt::Key_H, [this] { historico(); }, Qt::ControlModifier);
        defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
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

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        pinta_escolha_sob_mouse(grupo_, alvo, evento);
        return ui::Janela::eventFilter(alvo, evento);
    }

    void FormShow() {
        titulos_.setFiltered(false);
        filtro_.clear();
        btnbaixar_->setEnabled(permite_gravar_tela);
        btnalterar_->setEnabled(permite_gravar_tela);
        mnidinheiro_->setEnabled(permite_gravar_tela);
        btnexcluir_->setEnabled(permite_excluir_tela);
        podeGravar_ = permite_gravar_tela;
        indice_ = "IDXVENCIMENTO";
        grupo_->button(kVistaPendentes)->setChecked(true);
        filtra_titulos_pagar();
    }

    // ---- list

    void descartaPendentes() {
        if (titulos_.active()) {
            titulos_.cancel();
            if (titulos_.changeCount() > 0) {
                titulos_.cancelUpdates();
            }
        }
        descarta_historico_pendente();
    }

    int vista() const { return std::max(0, grupo_->checkedId()); }

    void filtra_titulos_pagar() {
        consulta_em_andamento = true;
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Títulos. Aguarde..."));
        struct Fim {
            ~Fim() {
                finaliza_barra_progresso();
                consulta_em_andamento = false;
            }
        } fim;
        descartaPendentes();
        {
            // The grid reads the list once, when the reload is through.
            ui::FonteDados::Pausa pausa(titulos_);
            // Opened unordered and unfiltered, filtered, then sorted once: 100,000 rows are not
            // ordered again at each step.
            titulos_.setIndexName({});
            titulos_.setFiltered(false);
            titulos_.close();
            hoje_ = relogio().date();
            provTitulos_.setSql(sqlVista(vista()));
            provTitulos_.param("EMPRESA") = empresa_atual;
            titulos_.open();
            titulos_.setFilter(filtro_);
            titulos_.setFiltered(!filtro_.empty());
            define_ordens_titulos_pagar(titulos_, indice_);
            titulos_.first();
            if (!modelo_) {
                modelo_ = new ModeloOrdemAzul(titulos_, grade_);
                modelo_->defineMarca("SELECIONA_REGISTRO");
                montaColunas();
                ui::ligaGrade(grade_, modelo_);
                connect(modelo_, &ui::ModeloGrade::linhaAtualMudou, this, [this](int) { linhaMudou(); });
                modelo_->corLinha = [this](int linha) { return corDaLinha(linha); };
            }
        }
        // The cheque runs pay one supplier at a time.
        const bool unico = verifica_fornecedor_unico();
        mnicheque_empresa_->setEnabled(unico && podeGravar_);
        mnicheque_cliente_->setEnabled(unico && podeGravar_);
        titulos_.first();
        pinta_ordem_pagar(*modelo_, vista() == kVistaPagos, indice_);
        consulta_em_andamento = false;
        linhaMudou();
        grade_->setFocus();
    }

    void montaColunas() {
        modelo_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc.")},
                                {"NUMERO", QStringLiteral("Número")},
                                {"SERIE", QStringLiteral("Série")},
                                {"PARCELA", QStringLiteral("Parc.")},
                                {"NOME_FORNECEDOR", QStringLiteral("Razão Social / Nome do Fornecedor")},
                                {"EMISSAO", QStringLiteral("Emissão")},
                                {"VENCIMENTO", QStringLiteral("Vencto")},
                                {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                {"ULTIMA_DATA_PAGAMENTO", QStringLiteral("Data Pagto")},
                                {"DIAS_ATRAZO", QStringLiteral("Atraso")},
                                {"SALDO", QStringLiteral("Saldo"), QStringLiteral(",0.00")},
                                {"PROVISAO_DESCRICAO", QStringLiteral("Provisão")},
                                {"SELECIONA_REGISTRO", QString(QLatin1Char(' '))}});
    }

    QColor corDaLinha(int linha) const {
        return cor_titulo_pagar(*modelo_, linha, relogio().date());
    }

    // True when every row from the cursor to the end has one supplier (an empty grid too).
    bool verifica_fornecedor_unico() {
        if (!titulos_.active() || titulos_.isEmpty()) {
            return true;
        }
        db::ClientDataSet cursor;
        cursor.cloneCursor(titulos_);
        cursor.setFilter(filtro_);
        cursor.setFiltered(!filtro_.empty());
        // From the first row the order does not matter: every row counts.
        if (titulos_.recNo() > 1) {
            define_ordens_titulos_pagar(cursor, indice_);
            cursor.setRecNo(titulos_.recNo());
        }
        const int fornecedor = cursor.fieldByName("FORNECEDOR").asInteger();
        for (; !cursor.eof(); cursor.next()) {
            if (cursor.fieldByName("FORNECEDOR").asInteger() != fornecedor) {
                return false;
            }
        }
        return true;
    }

    bool vazio() const { return !titulos_.active() || const_cast<db::ClientDataSet&>(titulos_).isEmpty(); }

    // The references and the supplier of the row at the cursor.
    void linhaMudou() {
        if (consulta_em_andamento) {
            return;
        }
        const bool nada = vazio();
        referencia_->setText(nada ? QString() : titulos_.fieldByName("REFERENCIA").asString());
        observacao_->setText(nada ? QString() : titulos_.fieldByName("OBSERVACAO").asString());
        const int fornecedor = nada ? 0 : titulos_.fieldByName("FORNECEDOR").asInteger();
        if (fornecedor == fornecedorPainel_ && painelLido_) {
            return;
        }
        fornecedorPainel_ = fornecedor;
        painelLido_ = true;
        mostra_fornecedor_pagar(painel_, fornecedor);
    }

    void tituloClick(int coluna) {
        ordena_pela_coluna_pagar(titulos_, *modelo_, coluna, vista() == kVistaPagos, indice_);
    }

    void escolheVista(int i) {
        grupo_->button(i)->setChecked(true);
        indice_ = ordem_apos_vista(indice_, i == kVistaPagos);
        filtra_titulos_pagar();
    }

    // ---- marks

    void marcaTodos(bool marca) {
        if (!mostra_confirmacao(marca ? QStringLiteral("Deseja selecionar todos os títulos?")
                                      : QStringLiteral("Deseja desmarcar todos os títulos selecionados?"))) {
            return;
        }
        if (vazio()) {
            return;
        }
        const int onde = titulos_.recNo();
        {
            ui::FonteDados::Pausa pausa(titulos_);
            for (titulos_.first(); !titulos_.eof(); titulos_.next()) {
                titulos_.edit();
                titulos_.fieldByName("SELECIONA_REGISTRO").setValue(marca ? db::Value(QStringLiteral("2")) : db::Value());
                titulos_.post();
            }
        }
        titulos_.setRecNo(onde);
    }

    void seleciona() { alterna_marca_titulo_pagar(titulos_, JanelaPagar::Empresa); }

    // ---- windows opened from here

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
        carrega_privilegio_tela(dm->Firebird, objectName());
    }

    void abre_opcao_impressao_pagar() {
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_opcao_impressao"), QStringLiteral("Opções de Impressão"));
    }

    void historico() {
        if (vazio()) {
            return;
        }
        filtro_relatorio = monta_filtro_historico_registro(titulos_);
        abre(QStringLiteral("frmcons_historico_sistema"));
        filtro_relatorio.clear();
    }

    // ---- actions on the title at the cursor

    bool recusa(const QString& acao, const QString& naoExistem) {
        return recusa_acao_titulo_pagar(titulos_, acao, naoExistem, JanelaPagar::Empresa);
    }

    void baixaSeHabilitado() {
        if (btnbaixar_->isEnabled()) {
            btnbaixarClick();
        }
    }

    void btnbaixarClick() {
        if (recusa(QStringLiteral("Baixar"), QStringLiteral("Baixados"))) {
            return;
        }
        guarda_titulo_pagar_selecionado(titulos_);
        baixa_gravada = false;
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_baixa_titulo"), QStringLiteral("Baixa do Contas a Pagar"));
        if (verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
            abre_opcao_impressao_pagar();
        }
        filtra_titulos_pagar();
    }

    void btnalterarClick() {
        if (recusa(QStringLiteral("Alterar"), QStringLiteral("Alterados"))) {
            return;
        }
        guarda_titulo_pagar_selecionado(titulos_);
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_alteracao"), QStringLiteral("Alteração do Título do Fornecedor"));
        filtra_titulos_pagar();
    }

    void btnimprimirClick() {
        if (!vazio()) {
            guarda_titulo_pagar_selecionado(titulos_, true);
        }
        abre_opcao_impressao_pagar();
    }

    void btnexcluirClick() {
        if (recusa(QStringLiteral("Excluir"), QStringLiteral("Excluídos"))) {
            return;
        }
        guarda_titulo_pagar_selecionado(titulos_);
        if (valor_pago_titulo_pagar() > 0) {
            mostra_mensagem(QStringLiteral("O Título do Fornecedor já foi Pago Parcialmente ou Integralmente.\r"
                                           "Excluíndo o Título, o sistema irá Estornar os Pagamentos Efetuados."));
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas realmente Excluir o Título do Fornecedor ?"))) {
            return;
        }
        guarda_titulo_pagar_selecionado(titulos_);
        tipo_movimento_cheque = QStringLiteral("Parcela Contas Pagar");
        confirmado = false;
        abre(QStringLiteral("frmcons_situacao_cheque_contas_pagar"));
        if (confirmado) {
            guarda_titulo_pagar_selecionado(titulos_);
            exclui_titulo_pagar();
        }
        filtra_titulos_pagar();
    }

    void btnfiltroClick() {
        filtro_relatorio.clear();
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_opcao_filtro"), QStringLiteral("Opção de Filtro das Contas a Pagar..."));
        if (!filtro_relatorio.trimmed().isEmpty()) {
            titulos_.cancel();
            filtro_ = filtro_relatorio.toStdString();
            filtra_titulos_pagar();
        }
        filtro_relatorio.clear();
    }

    void btnlimparClick() {
        filtro_.clear();
        titulos_.setFiltered(false);
        escolheVista(kVistaPendentes);
    }

    // ---- bulk settlements

    void depoisDaBaixa(ResultadoBaixa r) {
        depoisDeAbrir();
        if (!r.desistencia) {
            filtra_titulos_pagar();
        }
        if (r.gravada) {
            if (verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
                abre_opcao_impressao_pagar();
            }
        }
    }
    void pagamentoDinheiro() {
        if (mnidinheiro_->isEnabled()) {
            depoisDaBaixa(baixa_titulos_pagar_dinheiro(this, titulos_));
        }
    }
    void pagamentoChequeEmpresa() {
        if (mnicheque_empresa_->isEnabled()) {
            depoisDaBaixa(baixa_titulos_pagar_cheque_empresa(this, titulos_));
        }
    }
    void pagamentoChequeCliente() {
        if (mnicheque_cliente_->isEnabled()) {
            depoisDaBaixa(baixa_titulos_pagar_cheque_cliente(this, titulos_));
        }
    }

    // ---- the document behind a title

    void visualizaDocumento() {
        abre_documento_titulo_pagar(titulos_, [this](const QString& tela, const QString& titulo) {
            abreOuAvisa(tela, titulo);
        });
    }

    db::Provider provTitulos_;
    db::ClientDataSet titulos_;
    std::string indice_ = "IDXVENCIMENTO";
    std::string filtro_;
    bool podeGravar_ = false;
    QDate hoje_;
    int fornecedorPainel_ = 0;
    bool painelLido_ = false;
    QTableView* grade_ = nullptr;
    ModeloOrdemAzul* modelo_ = nullptr;
    QButtonGroup* grupo_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction *mnidinheiro_ = nullptr, *mnicheque_empresa_ = nullptr, *mnicheque_cliente_ = nullptr;
    QPushButton *btnbaixar_ = nullptr, *btnalterar_ = nullptr, *btnexcluir_ = nullptr;
    QLineEdit *referencia_ = nullptr, *observacao_ = nullptr;
    PainelFornecedorPagar painel_;
};

}  // namespace

void registra_tela_contas_pagar() {
    registerScreen(QStringLiteral("frmmov_contas_pagar"), kTituloPagar,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmmov_contas_pagar>(pai); });
}

}  // namespace zx::pagar
