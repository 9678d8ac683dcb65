#include "finance/banking/umov_cancelamento_cobranca_boleto_bancario.h"

#include "finance/banking/umov_gerar_lote_boleto_bancario_conta.h"
#include "finance/banking/umov_gerar_lote_boleto_bancario_filtro.h"
#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::bancario {
namespace cancelamento_boleto {
namespace {

const QString kTelaCancelamentoBoleto = QStringLiteral("frmmov_cancelamento_cobranca_boleto_bancario");
const QString kTituloCancelamentoBoleto = QStringLiteral("Cancelamento da Cobrança do Boleto Bancário");
const QString kTelaReceberCancelamento = QStringLiteral("frmmov_contas_receber");

// The title was put in a batch while the cancellation was on its way.
struct TituloJaEnviado {};

constexpr const char* kSqlCancelamentoBoleto =
    R"sql(SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA, R.NUMERO_DOCUMENTO, R.EMISSAO,
 R.VENCIMENTO, R.VALOR, CL.NOME NOME_CLIENTE, R.NUMERO_BOLETO_BANCARIO, R.CONTA_BOLETO_BANCARIO,
 R.NUMERO_DOCUMENTO_BOLETO, R.NUMERO_LOTE_BOLETO_BANCARIO
 FROM MOV_CONTAS_RECEBER R
 LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
 WHERE R.EMPRESA = :EMPRESA
 AND R.CONTA_BOLETO_BANCARIO = :CONTA_BOLETO_BANCARIO
 AND ((R.NUMERO_LOTE_BOLETO_BANCARIO IS NULL) OR (R.NUMERO_LOTE_BOLETO_BANCARIO = 0)))sql";

// The one title the cancellation writes, audited under the table's name.
constexpr const char* kSqlTituloCancelado =
    R"sql(SELECT EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, CONTA_BOLETO_BANCARIO,
 NUMERO_BOLETO_BANCARIO, NUMERO_DOCUMENTO_BOLETO, NUMERO_LOTE_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE
 AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA)sql";

class Tfrmmov_cancelamento_cobranca_boleto_bancario : public ui::Janela {
public:
    explicit Tfrmmov_cancelamento_cobranca_boleto_bancario(QWidget* pai)
        : ui::Janela(pai), prov_(dm->Firebird, "MOV_CONTAS_RECEBER") {
        setObjectName(kTelaCancelamentoBoleto);
        setWindowTitle(kTituloCancelamentoBoleto);
        titulo_tela_atual = kTituloCancelamentoBoleto;
        carrega_dados_sessao();
        conta_selecionada = 0;
        titulos_.setProvider(&prov_);
        prov_.setSql(kSqlCancelamentoBoleto);
        monta();
        defineTecla(Qt::Key_F11, [this] { FormShow(); });
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura();
        });
        defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
        verificaAoMostrar({}, [this] { FormShow(); });
    }

    ~Tfrmmov_cancelamento_cobranca_boleto_bancario() override {
        if (titulos_.active()) {
            titulos_.close();
        }
    }

private:
    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        painel_.monta(this, cabecalho);
        layout->addLayout(cabecalho);
        grade_ = nova_grade_titulos("dbcontas_receber", this);
        layout->addWidget(grade_);
        connect(grade_, &QTableView::doubleClicked, this, [this] { executa([this] { dbcontas_receberDblClick(); }); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { dbcontas_receberTitleClick(coluna); }); });
        layout->addWidget(new QLabel(QStringLiteral("( F11 ) Selecionar outra Conta Bancária"), this));
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltro", QStringLiteral("Filtro"), [this] { btnfiltroClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btngerar", QStringLiteral("Cancelar"), [this] { btngerarClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
    }

    void restaura() {
        titulo_tela_atual = kTituloCancelamentoBoleto;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaReceberCancelamento);
    }

    void FormShow() {
        if (!verifica_privilegio_tela(dm->Firebird, kTelaCancelamentoBoleto, kTituloCancelamentoBoleto) ||
            !seleciona_conta_cobranca(this, conta_)) {
            // Closed once its show is over: closing inside it would leave the modal loop running
            // with nothing on the screen.
            setEnabled(false);
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        conta_selecionada = conta_.codigo();
        painel_.mostra(conta_);
        restaura();
        filtro_ = FiltroBoletos{};
        indice_ = "IDXVENCIMENTO";
        filtra_boletos_cancelamento();
    }

    void filtra_boletos_cancelamento() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Boletos. Aguarde..."));
        const FimBarraProgresso fim;
        {
            ui::FonteDados::Pausa pausa(titulos_);
            if (titulos_.active()) {
                titulos_.setIndexName({});
                titulos_.close();
            }
            prov_.setSql(std::string(kSqlCancelamentoBoleto) + filtro_.condicao().toStdString());
            prov_.param("EMPRESA") = empresa_atual;
            prov_.param("CONTA_BOLETO_BANCARIO") = conta_.codigo();
            filtro_.vincula(prov_);
            titulos_.open();
            define_ordens_boletos(titulos_);
            if (!modelo_) {
                modelo_ = new ModeloOrdemAzul(titulos_, grade_);
                modelo_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc")},
                                        {"NUMERO_DOCUMENTO", QStringLiteral("Número")},
                                        {"PARCELA", QStringLiteral("Parc.")},
                                        {"EMISSAO", QStringLiteral("Emissão")},
                                        {"VENCIMENTO", QStringLiteral("Vencto")},
                                        {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                        {"CLIENTE", QStringLiteral("Cliente")},
                                        {"NOME_CLIENTE", QStringLiteral("Nome do Cliente")},
                                        {"NUMERO_BOLETO_BANCARIO", QStringLiteral("Nº Boleto")}});
                ui::ligaGrade(grade_, modelo_);
            }
            aplica_ordem_boletos(titulos_, *modelo_, indice_);
            titulos_.first();
        }
        grade_->setFocus();
    }

    void dbcontas_receberTitleClick(int coluna) {
        if (!modelo_ || coluna < 0 || coluna >= static_cast<int>(modelo_->colunas().size())) {
            return;
        }
        const std::string& campo = modelo_->colunas()[static_cast<std::size_t>(coluna)].campo;
        // Here the boleto number sorts from the highest.
        const std::string indice =
            campo == "NUMERO_BOLETO_BANCARIO" ? "IDXNUMERO_BOLETO_BANCARIO_DESC" : ordem_coluna_boleto(campo, indice_, true);
        if (!indice.empty()) {
            indice_ = indice;
            aplica_ordem_boletos(titulos_, *modelo_, indice_);
        }
    }

    bool vazio() { return !titulos_.active() || titulos_.isEmpty() || titulos_.fieldByName("NUMERO").asInteger() <= 0; }

    void dbcontas_receberDblClick() {
        if (!abre_baixa_titulo_boleto(titulos_, this)) {
            return;
        }
        restaura();
        filtra_boletos_cancelamento();
    }

    void btnfiltroClick() {
        // The dialog starts by clearing the filter: "Sair" leaves it cleared for the next list.
        FiltroBoletos f;
        const bool escolheu = escolhe_filtro_boletos(this, f);
        restaura();
        filtro_ = f;
        if (escolheu) {
            filtra_boletos_cancelamento();
        }
    }

    void btnlimparClick() {
        filtro_ = FiltroBoletos{};
        filtra_boletos_cancelamento();
    }

    // The title under the cursor loses its boleto; one sent meanwhile (or changed) is refused.
    void btngerarClick() {
        if (vazio()) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Cancelados. Verifique..."));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Cancelar a Cobrança do Boleto Bancário ?"))) {
            return;
        }
        if (!verifica_senha_prevencao(false)) {
            return;
        }
        db::Provider prov(dm->Firebird, "MOV_CONTAS_RECEBER");
        prov.setSql(kSqlTituloCancelado);
        for (const char* c : {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
            prov.param(c) = titulos_.fieldByName(c).value();
        }
        registra_historico_provider(prov);
        db::ClientDataSet titulo;
        titulo.setProvider(&prov);
        registra_tratamento_erro(titulo, QStringLiteral("MOV_CONTAS_RECEBER"));
        titulo.open();
        const auto lote = titulo.isEmpty() ? 0 : titulo.fieldByName("NUMERO_LOTE_BOLETO_BANCARIO").asInteger();
        if (titulo.isEmpty() || lote > 0 || titulo.fieldByName("CONTA_BOLETO_BANCARIO").asInteger() != conta_.codigo()) {
            mostra_mensagem(QStringLiteral("O Título foi Alterado por outro Usuário. Verifique..."));
            filtra_boletos_cancelamento();
            return;
        }
        titulo.edit();
        for (const char* c : {"CONTA_BOLETO_BANCARIO", "NUMERO_BOLETO_BANCARIO", "NUMERO_DOCUMENTO_BOLETO"}) {
            titulo.fieldByName(c).clear();
        }
        titulo.post();
        RepeticaoGravacao uma;
        uma.tentativas = 1;
        EtapasGravacao etapas;
        // Another workstation may have put it in a batch since it was read.
        etapas.antesConfirmar = [&] {
            db::Statement s(dm->Firebird, std::string(kSqlTituloCancelado) + " AND COALESCE(NUMERO_LOTE_BOLETO_BANCARIO, 0) > 0",
                            dm->Firebird.openTransaction());
            for (const char* c : {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
                s.param(c) = titulos_.fieldByName(c).value();
            }
            s.execute();
            if (s.next()) {
                throw TituloJaEnviado{};
            }
        };
        try {
            salva_alteracoes(dm->Firebird, {&titulo}, uma, etapas);
        } catch (const TituloJaEnviado&) {
            mostra_mensagem(QStringLiteral("O Título já foi Enviado em um Lote de Boletos. Verifique..."));
        } catch (const db::Error& e) {
            trata_erro_banco(e, &dm->Firebird, QStringLiteral("MOV_CONTAS_RECEBER"));
        }
        filtra_boletos_cancelamento();
    }

    db::Provider prov_;
    db::ClientDataSet titulos_;
    ModeloOrdemAzul* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    PainelContaCobranca painel_;
    ContaCobranca conta_;
    FiltroBoletos filtro_;
    std::string indice_ = "IDXVENCIMENTO";
};

}  // namespace
}  // namespace cancelamento_boleto

void registra_tela_cancelamento_cobranca_boleto_bancario() {
    registerScreen(cancelamento_boleto::kTelaCancelamentoBoleto, cancelamento_boleto::kTituloCancelamentoBoleto,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<cancelamento_boleto::Tfrmmov_cancelamento_cobranca_boleto_bancario>(pai);
                   });
}

}  // namespace zx::bancario
