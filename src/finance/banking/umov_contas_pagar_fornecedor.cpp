#include "finance/banking/umov_contas_pagar_fornecedor.h"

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
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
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
#include <map>
#include <set>
#include <string_view>
#include <tuple>

namespace zx::bancario {
namespace contas_pagar_fornecedor {
namespace {

using namespace pagar;

const QString kTitulo = QStringLiteral("Contas a Pagar");

// One person's rows of an event, DIAS_ATRAZO left for the window to work out against today.
constexpr const char* kSqlTitulos =
    R"sql(SELECT P.EMPRESA, P.DOCUMENTO, P.FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO, P.VENCIMENTO,
 P.VALOR, P.REFERENCIA, P.OBSERVACAO, P.VALOR_PAGO, P.JUROS_PAGO, P.DESCONTO_CONCEDIDO, P.SALDO, P.SALDO_LIQUIDO,
 P.SELECIONA_REGISTRO, P.ULTIMA_DATA_PAGAMENTO, P.PROVISAO, P.PROVISAO_DESCRICAO, CAST(NULL AS INTEGER) DIAS_ATRAZO
 FROM PRO_MOV_CONTAS_PAGAR(:EVENTO, :EMPRESA, NULL, :FORNECEDOR, NULL, NULL, NULL) P)sql";

constexpr const char* kSqlTotal =
    R"sql(SELECT * FROM PRO_MOV_CONTAS_PAGAR(:EVENTO, :EMPRESA, NULL, :FORNECEDOR, NULL, NULL, NULL))sql";

// The supplier's titles the due-date change may touch, with the column it writes.
constexpr const char* kSqlVencimentos =
    R"sql(SELECT EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, VENCIMENTO FROM MOV_CONTAS_PAGAR
 WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR)sql";

constexpr std::array<const char*, 3> kEventos{"Pendente Fornecedor", "Pago Fornecedor",
                                              "Todos Fornecedor"};

// The totals under the grid: caption, box, event and column.
struct Total {
    const char* legenda;
    const char* nome;
    const char* evento;
    const char* coluna;
};
constexpr std::array<Total, 6> kTotais{{
    {"Juros ==>", "edtjuros_pago", "Total Pago", "JUROS_PAGO"},
    {"Descontos ==>", "edtdesconto_concedido", "Total Pago", "DESCONTO_CONCEDIDO"},
    {"Valor Pago ==>", "edtvalor_pago", "Total Pago", "VALOR_PAGO"},
    {"Total Títulos ==>", "edttotal_titulos", "Total Titulo", "VALOR"},
    {"Atraso ==>", "edttotal_atrazo", "Total Atraso", "SALDO"},
    {"Saldo ==>", "edtsaldo", "Total Saldo", "SALDO"},
}};
constexpr std::size_t kSaldo = 5;

// DOCUMENTO, NUMERO, SERIE, PARCELA of one of the supplier's titles.
using ChaveTitulo = std::tuple<QString, int, QString, int>;
ChaveTitulo chave_titulo(db::ClientDataSet& t) {
    return {t.fieldByName("DOCUMENTO").asString(), t.fieldByName("NUMERO").asInteger(),
            t.fieldByName("SERIE").asString(), t.fieldByName("PARCELA").asInteger()};
}

class Tfrmmov_contas_pagar_fornecedor : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar_fornecedor(QWidget* pai)
        : ui::Janela(pai), provTitulos_(dm->Firebird, "MOV_CONTAS_PAGAR") {
        setObjectName(QStringLiteral("frmmov_contas_pagar_fornecedor"));
        setWindowTitle(kTitulo);
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        fornecedor_selecionado = 0;
        provTitulos_.setSql(kSqlTitulos);
        titulos_.setProvider(&provTitulos_);
        titulos_.onCalcFields = [this](db::ClientDataSet& t) {
            calcula_dias_atraso_pagar(t, hoje_);
        };
        montaTela();
        defineTeclas();
        verificaAoMostrar([this] { return permiteMostrar(); }, [this] { preparaFornecedor(); });
    }

    ~Tfrmmov_contas_pagar_fornecedor() override {
        hide();
        limpa_sem_falha([this] {
            descartaPendentes();
            titulos_.setFiltered(false);
        });
        fornecedor_selecionado = 0;
        delete grade_;
        titulos_.close();
        libera_memoria_processo();
    }

private:
    // ---- screen

    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        painel_ = monta_painel_fornecedor_pagar(this, cabecalho, 0);
        layout->addLayout(cabecalho);

        grade_ = nova_grade_titulos("dbcontas_pagar", this);
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(grade_);

        auto* referencias = new QGridLayout;
        int linha = 0;
        for (auto [legenda, nome, campo] :
             {std::tuple{"Referência", "lblreferencia", &referencia_},
              std::tuple{"Observação", "lblobservacao", &observacao_}}) {
            referencias->addWidget(new QLabel(QString::fromUtf8(legenda), this), linha, 0);
            *campo = campo_janela(this, nome, true);
            referencias->addWidget(*campo, linha++, 1);
        }
        layout->addLayout(referencias);

        auto* totais = new QGridLayout;
        for (std::size_t i = 0; i < kTotais.size(); ++i) {
            auto* legenda = new QLabel(QString::fromUtf8(kTotais[i].legenda), this);
            if (std::string_view(kTotais[i].evento) == "Total Atraso") {
                legenda->setStyleSheet(QStringLiteral("color: red"));
            }
            const int coluna = static_cast<int>(i % 3) * 2;
            const int linhaTotal = static_cast<int>(i / 3);
            totais->addWidget(legenda, linhaTotal, coluna);
            totais_[i] = campo_janela(this, kTotais[i].nome, true);
            totais_[i]->setAlignment(Qt::AlignRight);
            totais_[i]->setText(QStringLiteral("0,00"));
            totais->addWidget(totais_[i], linhaTotal, coluna + 1);
        }
        layout->addLayout(totais);

        auto* vistas = new QHBoxLayout;
        grupo_ = new QButtonGroup(this);
        for (std::size_t i = 0; i < kVistasTitulosPagar.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kVistasTitulosPagar[i].legenda), this);
            r->setObjectName(QString::fromLatin1(kVistasTitulosPagar[i].nome));
            r->installEventFilter(this);
            grupo_->addButton(r, static_cast<int>(i));
            vistas->addWidget(r);
        }
        grupo_->button(kVistaPendentes)->setChecked(true);
        connect(grupo_, &QButtonGroup::idClicked, this,
                [this](int i) { executa([this, i] { escolheVista(i); }); });
        vistas->addStretch();
        for (const char* dica : {"( F6 ) Outras Funções", "( F11 ) Selecionar outro Fornecedor"}) {
            auto* l = new QLabel(QString::fromUtf8(dica), this);
            l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
            vistas->addWidget(l);
        }
        layout->addLayout(vistas);

        auto* botoes = new QHBoxLayout;
        btnbaixar_ =
            botao_janela(this, "btnbaixar", QStringLiteral("Baixar"), [this] { btnbaixarClick(); });
        btnalterar_ = botao_janela(this, "btnalterar", QStringLiteral("Alterar"),
                                   [this] { btnalterarClick(); });
        btnexcluir_ = botao_janela(this, "btnexcluir", QStringLiteral("Excluir"),
                                   [this] { btnexcluirClick(); });
        for (QPushButton* b :
             {btnbaixar_, btnalterar_, btnexcluir_,
              botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"),
                           [this] { btnimprimirClick(); }),
              botao_janela(this, "btnfiltro", QStringLiteral("Filtro"),
                           [this] { btnfiltroClick(); }),
              botao_janela(this, "btnlimpar", QStringLiteral("Limpar"),
                           [this] { btnlimparClick(); }),
              botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); })}) {
            botoes->addWidget(b);
        }
        layout->addLayout(botoes);

        popup_ = new QMenu(this);
        popup_->setObjectName(QStringLiteral("pm_opcao"));
        const auto item = [this](const char* nome, const char* legenda,
                                 void (Tfrmmov_contas_pagar_fornecedor::*acao)()) {
            return item_popup(popup_, nome, QString::fromUtf8(legenda),
                              [this, acao] { (this->*acao)(); });
        };
        item("pm_seleciona_registro", "&2 - Selecionar o título",
             &Tfrmmov_contas_pagar_fornecedor::seleciona);
        mnidinheiro_ = item("pm_pagamento_dinheiro", "&3 - Pagamento dos títulos com dinheiro",
                            &Tfrmmov_contas_pagar_fornecedor::baixa_titulos_dinheiro_fornecedor);
        mnicheque_empresa_ =
            item("pm_pagamento_cheque_empresa", "&4 - Pagamento dos títulos com cheques da empresa",
                 &Tfrmmov_contas_pagar_fornecedor::baixa_titulos_cheque_empresa_fornecedor);
        mnicheque_cliente_ = item(
            "pm_pagamento_cheque_cliente", "&5 - Pagamento dos títulos com cheques de clientes",
            &Tfrmmov_contas_pagar_fornecedor::baixa_titulos_cheque_cliente_fornecedor);
        item("N6Consultar1", "&6 - Visualizar produtos/despesas do título",
             &Tfrmmov_contas_pagar_fornecedor::N6Consultar1Click);
        item("N71", "&7 - Alterar o vencimento dos titulos filtrados",
             &Tfrmmov_contas_pagar_fornecedor::N71Click);
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { popup_->popup(grade_->viewport()->mapToGlobal(p)); });
        connect(grade_, &QTableView::doubleClicked, this,
                [this] { executa([this] { baixaSeHabilitado(); }); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
            executa([this, coluna] {
                ordena_pela_coluna_pagar(titulos_, *modelo_, coluna, vista() == kVistaPagos,
                                         indice_);
            });
        });
    }

    void defineTeclas() {
        defineTecla(Qt::Key_F2, [this] { abre(QStringLiteral("frmcons_produto_individual")); });
        defineTecla(Qt::Key_F6, [this] { popup_->popup(QPoint(200, 200)); });
        for (std::size_t i = 0; i < kVistasTitulosPagar.size(); ++i) {
            defineTecla(kVistasTitulosPagar[i].tecla,
                        [this, i] { escolheVista(static_cast<int>(i)); });
        }
        defineTecla(Qt::Key_F10, [this] {
            if (btnbaixar_->isEnabled()) {
                btnbaixar_->setFocus();
                btnbaixarClick();
            }
        });
        defineTecla(Qt::Key_F11, [this] { outroFornecedor(); });
        defineTecla(
            Qt::Key_H, [this] { historico(); }, Qt::ControlModifier);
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

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        pinta_escolha_sob_mouse(grupo_, alvo, evento);
        return ui::Janela::eventFilter(alvo, evento);
    }

    // ---- the person worked with

    bool permiteMostrar() {
        return verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle()) &&
               seleciona_fornecedor_contas_pagar();
    }

    // Suppliers, sellers, employees and carriers are offered; customers and agreements are not.
    bool seleciona_fornecedor_contas_pagar() {
        texto_retorno.clear();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = true;
        consulta_clientes = consulta_convenios = false;
        abre(QStringLiteral("frmcons_pessoa"));
        if (codigo_retorno <= 0) {
            return false;
        }
        fornecedor_ = codigo_retorno;
        fornecedor_selecionado = fornecedor_;
        mostra_fornecedor_pagar(painel_, fornecedor_);
        return true;
    }

    // F11: the whole showing again; no right or no person closes the window.
    void outroFornecedor() {
        if (!permiteMostrar()) {
            reject();
            return;
        }
        preparaFornecedor();
    }

    void preparaFornecedor() {
        filtro_.clear();
        titulos_.setFiltered(false);
        btnbaixar_->setEnabled(permite_gravar_tela);
        btnalterar_->setEnabled(permite_gravar_tela);
        mnidinheiro_->setEnabled(permite_gravar_tela);
        mnicheque_empresa_->setEnabled(permite_gravar_tela);
        mnicheque_cliente_->setEnabled(permite_gravar_tela);
        btnexcluir_->setEnabled(permite_excluir_tela);
        indice_ = "IDXVENCIMENTO";
        filtra_titulos_fornecedor();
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

    bool vazio() { return !titulos_.active() || titulos_.isEmpty(); }

    void filtra_titulos_fornecedor() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Títulos do Fornecedor. Aguarde..."));
        struct Fim {
            ~Fim() { finaliza_barra_progresso(); }
        } fim;
        descartaPendentes();
        fornecedor_selecionado = fornecedor_;
        {
            // The grid reads the list once, when the reload is through.
            ui::FonteDados::Pausa pausa(titulos_);
            titulos_.setIndexName({});
            titulos_.setFiltered(false);
            titulos_.close();
            hoje_ = relogio().date();
            provTitulos_.param("EVENTO") = kEventos[static_cast<std::size_t>(vista())];
            provTitulos_.param("EMPRESA") = empresa_atual;
            provTitulos_.param("FORNECEDOR") = fornecedor_;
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
                connect(modelo_, &ui::ModeloGrade::linhaAtualMudou, this,
                        [this](int) { mostraReferencia(); });
                modelo_->corLinha = [this](int l) {
                    return cor_titulo_pagar(*modelo_, l, relogio().date());
                };
            }
        }
        mostraTotais();
        pinta_ordem_pagar(*modelo_, vista() == kVistaPagos, indice_);
        mostraReferencia();
        grade_->setFocus();
    }

    // The whole supplier's sums, whatever the grid shows; each event read once.
    void mostraTotais() {
        db::Statement s(dm->Firebird, kSqlTotal);
        std::map<std::string_view, std::map<std::string_view, double>> lidos;
        for (std::size_t i = 0; i < kTotais.size(); ++i) {
            const std::string_view evento = kTotais[i].evento;
            if (!lidos.count(evento)) {
                auto& colunas = lidos[evento];
                s.param("EVENTO") = kTotais[i].evento;
                s.param("EMPRESA") = empresa_atual;
                s.param("FORNECEDOR") = fornecedor_;
                s.execute();
                if (s.next()) {
                    for (const Total& t : kTotais) {
                        if (evento == t.evento) {
                            colunas[t.coluna] = s.fieldByName(t.coluna).asDouble();
                        }
                    }
                }
                while (s.next()) {
                }
            }
            totais_[i]->setText(
                ui::formataNumero(lidos[evento][kTotais[i].coluna], QStringLiteral(",0.00")));
        }
    }

    void montaColunas() {
        const QString dinheiro = QStringLiteral(",0.00");
        modelo_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc.")},
                                {"NUMERO", QStringLiteral("Número")},
                                {"SERIE", QStringLiteral("Série")},
                                {"PARCELA", QStringLiteral("Parc.")},
                                {"EMISSAO", QStringLiteral("Emissão")},
                                {"VENCIMENTO", QStringLiteral("Vencto")},
                                {"VALOR", QStringLiteral("Valor"), dinheiro},
                                {"ULTIMA_DATA_PAGAMENTO", QStringLiteral("Data Pagto")},
                                {"VALOR_PAGO", QStringLiteral("Valor Pago"), dinheiro},
                                {"JUROS_PAGO", QStringLiteral("Juros Pago"), dinheiro},
                                {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), dinheiro},
                                {"DIAS_ATRAZO", QStringLiteral("Dias Atraso")},
                                {"SALDO", QStringLiteral("Saldo"), dinheiro},
                                {"PROVISAO_DESCRICAO", QStringLiteral("Provisão")},
                                {"SELECIONA_REGISTRO", QString(QLatin1Char(' '))}});
    }

    void mostraReferencia() {
        const bool nada = vazio();
        referencia_->setText(nada ? QString() : titulos_.fieldByName("REFERENCIA").asString());
        observacao_->setText(nada ? QString() : titulos_.fieldByName("OBSERVACAO").asString());
    }

    void escolheVista(int i) {
        grupo_->button(i)->setChecked(true);
        indice_ = ordem_apos_vista(indice_, i == kVistaPagos);
        filtra_titulos_fornecedor();
    }

    void seleciona() { alterna_marca_titulo_pagar(titulos_, JanelaPagar::Fornecedor); }

    // ---- windows opened from here

    // This window's caption, rights and screen code are in force again after a child window.
    void restaura() {
        restaura_tela(dm->Firebird, *this);
        fornecedor_selecionado = fornecedor_;
    }
    bool abre(const QString& tela) {
        const bool aberta = abreTela(tela, this);
        restaura();
        return aberta;
    }
    bool abreOuAvisa(const QString& tela, const QString& titulo) {
        const bool aberta = abre_tela_ou_avisa(tela, titulo, this);
        restaura();
        return aberta;
    }

    void abre_opcao_impressao_fornecedor() {
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_opcao_impressao"),
                    QStringLiteral("Opções de Impressão"));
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

    bool recusa(const char* acao, const char* nao_existem) {
        return recusa_acao_titulo_pagar(titulos_, QString::fromUtf8(acao),
                                        QString::fromUtf8(nao_existem), JanelaPagar::Fornecedor);
    }

    // The title at the cursor's key handed over; `com_data` also its last payment date.
    void guarda_chave_titulo_fornecedor(bool com_data = false) {
        guarda_titulo_pagar_selecionado(titulos_, com_data);
    }

    void baixaSeHabilitado() {
        if (btnbaixar_->isEnabled()) {
            btnbaixarClick();
        }
    }

    void btnbaixarClick() {
        if (recusa("Baixar", "Baixados")) {
            return;
        }
        guarda_chave_titulo_fornecedor();
        baixa_gravada = false;
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_baixa_titulo"),
                    QStringLiteral("Baixa do Contas a Pagar"));
        if (verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
            abre_opcao_impressao_fornecedor();
        }
        filtra_titulos_fornecedor();
    }

    void btnalterarClick() {
        if (recusa("Alterar", "Alterados")) {
            return;
        }
        guarda_chave_titulo_fornecedor();
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_alteracao"),
                    QStringLiteral("Alteração do Título do Fornecedor"));
        filtra_titulos_fornecedor();
    }

    void btnimprimirClick() {
        if (!vazio()) {
            guarda_chave_titulo_fornecedor(true);
        }
        abre_opcao_impressao_fornecedor();
    }

    // The warning weighs what the title's stored rows paid now, not what the grid read.
    void btnexcluirClick() {
        if (recusa("Excluir", "Excluídos")) {
            return;
        }
        guarda_chave_titulo_fornecedor();
        if (valor_pago_titulo_pagar() > 0) {
            mostra_mensagem(QStringLiteral(
                "O Título do Fornecedor já foi Pago Parcialmente ou Integralmente.\r"
                "Excluíndo o Título, o sistema irá Estornar os Pagamentos Efetuados."));
        }
        if (!mostra_confirmacao(
                QStringLiteral("Desejas realmente Excluir o Título do Fornecedor ?"))) {
            return;
        }
        tipo_movimento_cheque = QStringLiteral("Parcela Contas Pagar");
        confirmado = false;
        abre(QStringLiteral("frmcons_situacao_cheque_contas_pagar"));
        if (confirmado) {
            guarda_chave_titulo_fornecedor();
            exclui_titulo_pagar();
        }
        filtra_titulos_fornecedor();
    }

    void btnfiltroClick() {
        filtro_relatorio.clear();
        abreOuAvisa(QStringLiteral("frmmov_contas_pagar_filtro"),
                    QStringLiteral("Filtro das Contas a Pagar do Fornecedor"));
        if (!filtro_relatorio.trimmed().isEmpty()) {
            titulos_.cancel();
            filtro_ = filtro_relatorio.toStdString();
            filtra_titulos_fornecedor();
        }
        filtro_relatorio.clear();
    }

    void btnlimparClick() {
        filtro_.clear();
        titulos_.setFiltered(false);
        escolheVista(kVistaPendentes);
    }

    void N6Consultar1Click() {
        if (vazio()) {
            return;
        }
        guarda_chave_titulo_fornecedor();
        abre_documento_titulo_pagar(titulos_, [this](const QString& tela, const QString& titulo) {
            abreOuAvisa(tela, titulo);
        });
    }

    // ---- bulk settlements

    OpcoesBaixaPagar opcoesBaixa() const {
        OpcoesBaixaPagar o;
        o.saldo_sem_marcados = ui::leNumero(totais_[kSaldo]->text()).value_or(0.0);
        o.fornecedor = fornecedor_;
        o.emissao_da_lista = true;
        o.aviso_dinheiro = QStringLiteral("Baixando os Títulos do Fornecedor. Aguarde...");
        return o;
    }

    void depoisDaBaixa(ResultadoBaixa r) {
        restaura();
        if (!r.desistencia) {
            filtra_titulos_fornecedor();
        }
        if (r.gravada &&
            verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
            abre_opcao_impressao_fornecedor();
        }
    }
    void baixa_titulos_dinheiro_fornecedor() {
        if (mnidinheiro_->isEnabled()) {
            depoisDaBaixa(baixa_titulos_pagar_dinheiro(this, titulos_, opcoesBaixa()));
        }
    }
    void baixa_titulos_cheque_empresa_fornecedor() {
        if (mnicheque_empresa_->isEnabled()) {
            depoisDaBaixa(baixa_titulos_pagar_cheque_empresa(this, titulos_, opcoesBaixa()));
        }
    }
    void baixa_titulos_cheque_cliente_fornecedor() {
        if (mnicheque_cliente_->isEnabled()) {
            depoisDaBaixa(baixa_titulos_pagar_cheque_cliente(this, titulos_, opcoesBaixa()));
        }
    }

    // ---- due dates of the listed titles

    void N71Click() {
        if (!mostra_confirmacao(
                QStringLiteral("Esta operação não poderá ser desfeita. Tem certeza que deseja "
                               "alterar o vencimento dos títulos filtrados?"))) {
            return;
        }
        titulo_campo_consulta = QStringLiteral("Informe o novo vencimento");
        texto_retorno.clear();
        tipo_campo_consulta = QStringLiteral("ftDate");
        tamanho_campo_consulta = 0;
        mostra_consulta(this);
        restaura();
        const QString texto = texto_retorno.trimmed();
        if (texto.isEmpty()) {
            return;
        }
        const std::optional<QDate> vencimento = ui::leData(texto);
        if (!vencimento) {
            mostra_mensagem(QStringLiteral("Data Inválida. Verifique..."));
            return;
        }
        altera_vencimentos(*vencimento);
        filtra_titulos_fornecedor();
    }

    // Every title the grid lists with a balance (view and filter as shown, marks ignored) takes
    // the new due date in one transaction, each with its audit row: a refusal changes none.
    bool altera_vencimentos(const QDate& vencimento) {
        std::set<ChaveTitulo> listados;
        {
            db::ClientDataSet cursor;
            cursor.cloneCursor(titulos_);
            cursor.setFilter(filtro_);
            cursor.setFiltered(!filtro_.empty());
            for (cursor.first(); !cursor.eof(); cursor.next()) {
                if (cursor.fieldByName("DOCUMENTO").asString() != QLatin1String("CH") &&
                    cursor.fieldByName("SALDO").asFloat() > 0) {
                    listados.insert(chave_titulo(cursor));
                }
            }
        }
        if (listados.empty()) {
            return false;
        }
        db::Provider prov(dm->Firebird, "MOV_CONTAS_PAGAR");
        prov.setSql(kSqlVencimentos);
        prov.param("EMPRESA") = empresa_atual;
        prov.param("FORNECEDOR") = fornecedor_;
        registra_historico_provider(prov);
        db::ClientDataSet titulos;
        titulos.setProvider(&prov);
        registra_tratamento_erro(titulos, QStringLiteral("MOV_CONTAS_PAGAR"));
        titulos.open();
        for (titulos.first(); !titulos.eof(); titulos.next()) {
            if (listados.count(chave_titulo(titulos)) > 0) {
                titulos.edit();
                titulos.fieldByName("VENCIMENTO") = vencimento;
                titulos.post();
            }
        }
        RepeticaoGravacao uma;
        uma.tentativas = 1;
        return titulos.changeCount() > 0 && salva_alteracoes(dm->Firebird, {&titulos}, uma);
    }

    db::Provider provTitulos_;
    db::ClientDataSet titulos_;
    int fornecedor_ = 0;
    std::string indice_ = "IDXVENCIMENTO";
    std::string filtro_;
    QDate hoje_;
    QTableView* grade_ = nullptr;
    ModeloOrdemAzul* modelo_ = nullptr;
    QButtonGroup* grupo_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction *mnidinheiro_ = nullptr, *mnicheque_empresa_ = nullptr, *mnicheque_cliente_ = nullptr;
    QPushButton *btnbaixar_ = nullptr, *btnalterar_ = nullptr, *btnexcluir_ = nullptr;
    QLineEdit *referencia_ = nullptr, *observacao_ = nullptr;
    std::array<QLineEdit*, kTotais.size()> totais_{};
    PainelFornecedorPagar painel_;
};

}  // namespace
}  // namespace contas_pagar_fornecedor

void registra_tela_contas_pagar_fornecedor() {
    registerScreen(
        QStringLiteral("frmmov_contas_pagar_fornecedor"), contas_pagar_fornecedor::kTitulo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<contas_pagar_fornecedor::Tfrmmov_contas_pagar_fornecedor>(pai);
        });
}

}  // namespace zx::bancario
