#include "finance/banking/umov_cheque_recebido_deposito.h"

#include "finance/banking/ciclo_cheque.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace zx::bancario {
namespace {

using Tipo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmmov_cheque_recebido_deposito");
const QString kTitulo = QStringLiteral("Depósito dos Cheques dos Clientes na Conta Bancária");
const QString kPendente = QStringLiteral("Pendente");

// The cheque written: only state, account and deposit day change.
const char* const kSqlCheque = R"sql(SELECT CH.EMPRESA, CH.NUMERO, CH.CONTA, CAST(CO.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA,
       CH.STATUS, CH.DATA_CHEQUE_DEPOSITADO, CH.TITULAR
  FROM MOV_CHEQUE_RECEBIDO CH
  LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = CH.EMPRESA AND CO.CADASTRO = CH.CONTA
 WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO)sql";

// A registered cheque found by its paper identity (the first the database returns).
struct ChequeAchado {
    int numero = 0;
    int banco = 0;
    QString nome_banco, agencia, numero_conta;
    int numero_cheque = 0;
    double valor = 0;
    QString titular, status;
};

std::optional<ChequeAchado> busca_cheque(int banco, const QString& agencia, const QString& conta, int cheque) {
    db::Statement st(dm->Firebird,
                     "SELECT CH.NUMERO, CH.BANCO, BA.NOME NOME_BANCO, CH.AGENCIA, CH.NUMERO_CONTA, CH.NUMERO_CHEQUE, "
                     "CH.VALOR, CH.TITULAR, CH.STATUS FROM MOV_CHEQUE_RECEBIDO CH "
                     "LEFT JOIN CAD_BANCO BA ON BA.CADASTRO = CH.BANCO WHERE CH.EMPRESA = :EMPRESA "
                     "AND CH.BANCO = :BANCO AND CH.AGENCIA = :AGENCIA AND CH.NUMERO_CONTA = :NUMERO_CONTA "
                     "AND CH.NUMERO_CHEQUE = :NUMERO_CHEQUE");
    st.param("EMPRESA") = empresa_atual;
    st.param("BANCO") = banco;
    st.param("AGENCIA") = agencia;
    st.param("NUMERO_CONTA") = conta;
    st.param("NUMERO_CHEQUE") = cheque;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    ChequeAchado c{st.field(0).asInteger(), st.field(1).asInteger(), st.field(2).asString(),
                   st.field(3).asString(),  st.field(4).asString(),  st.field(5).asInteger(),
                   arredonda_valor(st.field(6).asDouble()), st.field(7).asString(), st.field(8).asString().trimmed()};
    st.close();
    return c;
}

QString mensagem_status(const QString& titular, const QString& status) {
    return QStringLiteral("O Cheque do Cliente ") + titular + QStringLiteral("\nencontra-se com o Status ") + status +
           QStringLiteral("\n\nSomente é possível Depositar Cheques de Clientes com o Status Pendente. Verifique...");
}

class Tfrmmov_cheque_recebido_deposito : public JanelaCicloCheque {
public:
    explicit Tfrmmov_cheque_recebido_deposito(QWidget* pai)
        : JanelaCicloCheque(pai, kTela, kTitulo, TipoCheque::Recebido), provCheque_(dm->Firebird, "MOV_CHEQUE_RECEBIDO") {
        provCheque_.setSql(kSqlCheque);
        preparaCheque(provCheque_, cdscheque_recebido_);
        montaLista();
        montaTela();
        montaFrame({btngravar_}, btngravar_, [this] { btnlimparClick(); });
    }
    // The grid goes before the rows it shows.
    ~Tfrmmov_cheque_recebido_deposito() override {
        silenciaCampos();
        delete dbcheque_recebido_;
    }

    void btnlimparClick() {
        edtconta_->clear();
        edtdescricao_conta_->clear();
        edtagencia_->clear();
        edtnumero_conta_->clear();
        ui::FonteDados::esvazia(tbtemp_);
        atualizaTotal();
        edtconta_->setFocus();
    }

    void btngravarClick() {
        validaConta();
        tbtemp_.cancel();
        ui::FonteDados::avisaMudanca(tbtemp_);
        atualizaTotal();
        if (tbtemp_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Nenhum Cheque do Cliente foi Informado. Verifique..."));
            dbcheque_recebido_->setFocus();
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Depositar os Cheques dos Clientes para a Conta Bancária ?"))) {
            return;
        }
        const int conta = codigo(edtconta_);
        {
            // The list is not redrawn after each cheque.
            ui::FonteDados::Pausa congela(tbtemp_);
            db::ClientDataSet linhas;
            linhas.cloneCursor(tbtemp_);
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                const int numero = linhas.fieldByName("NUMERO").asInteger();
                if (numero > 0) {
                    depositaCheque(numero, conta);
                }
            }
        }
        btnlimparClick();
    }

private:
    void montaLista() {
        db::ClientDataSet& t = tbtemp_;
        campo_lista_memoria(t, "SEQ", Tipo::Integer);
        campo_lista_memoria(t, "NUMERO", Tipo::Integer);
        campo_lista_memoria(t, "BANCO", Tipo::Integer);
        campo_lista_memoria(t, "NOME_BANCO", Tipo::String, 50);
        campo_lista_memoria(t, "AGENCIA", Tipo::String, 20);
        campo_lista_memoria(t, "NUMERO_CONTA", Tipo::String, 20);
        campo_lista_memoria(t, "NUMERO_CHEQUE", Tipo::Integer);
        campo_lista_memoria(t, "VALOR", Tipo::Float);
        campo_lista_memoria(t, "TITULAR", Tipo::String, 80);
        t.addAggregate("TOTAL", "SUM(VALOR)");
        t.addAggregate("SEQUENCIA", "MAX(SEQ)");
        t.createDataSet();
        t.onNewRecord = [](db::ClientDataSet& ds) {
            const db::Value seq = ds.aggregateByName("SEQUENCIA").value();
            ds.fieldByName("SEQ") = (seq.isNull() ? 0 : seq.asInteger()) + 1;
        };
        t.fieldByName("BANCO").onSetText = [this](db::Field& f, const QString& texto) {
            const int banco = (QStringLiteral("0") + texto.trimmed()).toInt();
            db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME FROM CAD_BANCO WHERE CADASTRO = :CODIGO");
            st.param("CODIGO") = banco;
            st.execute();
            if (st.next()) {
                f = banco;
                tbtemp_.fieldByName("NOME_BANCO") = st.field(1).asString();
            } else {
                f.clear();
                tbtemp_.fieldByName("NOME_BANCO").clear();
            }
            st.close();
            preencheLinha();
        };
        for (const char* nome : {"AGENCIA", "NUMERO_CONTA"}) {
            t.fieldByName(nome).onSetText = [this](db::Field& f, const QString& texto) {
                f = texto.toUpper();
                preencheLinha();
            };
        }
        t.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& texto) {
            f = (QStringLiteral("0") + texto.trimmed()).toInt();
            preencheLinha();
        };
        t.beforePost = [this](db::ClientDataSet& ds) { confereLinha(ds); };
        t.afterPost = [this](db::ClientDataSet& ds) {
            // A row that names no registered cheque goes away without a word, at once: the
            // grid's Enter appends the next row right after this post.
            if (ds.fieldByName("NUMERO").isNull()) {
                ds.deleteRecord();
            }
            atualizaTotal();
        };
        t.afterDelete = [this](db::ClientDataSet&) { atualizaTotal(); };
    }

    void montaTela() {
        auto* corpo = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        edtconta_ = campoCodigo("edtconta");
        auto* sbconta = new QToolButton(this);
        sbconta->setObjectName(QStringLiteral("sbconta"));
        sbconta->setText(QStringLiteral("..."));
        sbconta->setFocusPolicy(Qt::NoFocus);
        edtdescricao_conta_ = edit_nomeado(this, "edtdescricao_conta", true);
        edtagencia_ = edit_nomeado(this, "edtagencia", true);
        edtnumero_conta_ = edit_nomeado(this, "edtnumero_conta", true);
        int col = 0;
        for (auto [rotulo, w] : {std::pair{QStringLiteral("Conta"), static_cast<QWidget*>(edtconta_)},
                                 std::pair{QString(), static_cast<QWidget*>(sbconta)},
                                 std::pair{QStringLiteral("Descrição da Conta Bancária"), static_cast<QWidget*>(edtdescricao_conta_)},
                                 std::pair{QStringLiteral("Agência"), static_cast<QWidget*>(edtagencia_)},
                                 std::pair{QStringLiteral("Nº Conta"), static_cast<QWidget*>(edtnumero_conta_)}}) {
            cabecalho->addWidget(new QLabel(rotulo, this), 0, col);
            cabecalho->addWidget(w, 1, col++);
        }
        corpo->addLayout(cabecalho);
        connect(edtconta_, &QLineEdit::editingFinished, this, [this] { executa([this] { mostraConta(codigo(edtconta_)); }); });
        connect(sbconta, &QToolButton::clicked, this, [this] { executa([this] { consultaContaCabecalho(); }); });
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtconta_) {
                consultaContaCabecalho();
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtconta_) {
                abre(QStringLiteral("frmcad_conta"));
            }
        });

        dbcheque_recebido_ = new QTableView(this);
        dbcheque_recebido_->setObjectName(QStringLiteral("dbcheque_recebido"));
        modelo_ = new ui::ModeloGrade(tbtemp_, dbcheque_recebido_);
        modelo_->defineColunas({{"BANCO", QStringLiteral("Banco")},
                                {"NOME_BANCO", QStringLiteral("Nome do Banco"), {}, true},
                                {"AGENCIA", QStringLiteral("Agência")},
                                {"NUMERO_CONTA", QStringLiteral("Nº Conta")},
                                {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
                                {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
                                {"TITULAR", QStringLiteral("Razão Social / Nome do Títular"), {}, true}});
        ui::ligaGrade(dbcheque_recebido_, modelo_);
        itens_ = new ui::GradeItens(dbcheque_recebido_, modelo_);
        itens_->aoEntrar = [this] {
            validaConta();
            itens_->vaiParaColuna(0);
        };
        itens_->linhaIntocada = [this] { return tbtemp_.fieldByName("BANCO").isNull(); };
        itens_->saltoColuna = [](int coluna) { return coluna == 1 ? 2 : coluna; };
        itens_->confirmaExclusao = [] { return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Registro ?")); };
        itens_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) { return teclaGrade(tecla, mods); };
        corpo->addWidget(dbcheque_recebido_);

        auto* rodape = new QHBoxLayout;
        rodape->addStretch();
        rodape->addWidget(new QLabel(QStringLiteral("Total ==>"), this));
        edttotal_ = edit_nomeado(this, "edttotal", true);
        QFont negrito = edttotal_->font();
        negrito.setBold(true);
        edttotal_->setFont(negrito);
        edttotal_->setAlignment(Qt::AlignRight);
        rodape->addWidget(edttotal_);
        corpo->addLayout(rodape);

        auto* botoes = new QHBoxLayout;
        btngravar_ = botao("btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        botoes->addWidget(btngravar_);
        botoes->addWidget(botao("btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao("btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        corpo->addLayout(botoes);
    }

    void mostraConta(int conta) {
        const ContaCheque c = le_conta_cheque(conta);
        if (!c.existe) {
            edtconta_->clear();
        }
        edtdescricao_conta_->setText(c.descricao);
        edtagencia_->setText(c.agencia);
        edtnumero_conta_->setText(c.numero_conta);
    }

    void consultaContaCabecalho() {
        const int conta = consultaConta(edtdescricao_conta_->text());
        if (conta > 0) {
            edtconta_->setText(QString::number(conta));
            mostraConta(conta);
        }
    }

    // Only a bank account takes a deposit: said at the grid's door and again at "Gravar".
    void validaConta() {
        const ContaCheque c = le_conta_cheque(codigo(edtconta_));
        if (!c.existe || !c.bancaria()) {
            mostra_mensagem(c.existe ? mensagem_conta_nao_bancaria(c.descricao)
                                     : QStringLiteral("Conta Bancária não Informado ou Inexistente. Verifique..."));
            edtconta_->setFocus();
            throw Abort();
        }
    }

    static std::optional<ChequeAchado> buscaLinha(db::ClientDataSet& t) {
        return busca_cheque(t.fieldByName("BANCO").asInteger(), t.fieldByName("AGENCIA").asString(),
                            t.fieldByName("NUMERO_CONTA").asString(), t.fieldByName("NUMERO_CHEQUE").asInteger());
    }

    static void poeCheque(db::ClientDataSet& t, const std::optional<ChequeAchado>& c) {
        for (const char* campo : {"NUMERO", "VALOR", "TITULAR"}) {
            t.fieldByName(campo).clear();
        }
        if (c) {
            t.fieldByName("NUMERO") = c->numero;
            t.fieldByName("VALOR") = c->valor;
            t.fieldByName("TITULAR") = c->titular;
        }
    }

    void preencheLinha() { poeCheque(tbtemp_, buscaLinha(tbtemp_)); }

    void recusaLinha(const QString& mensagem) {
        mostra_mensagem(mensagem);
        tbtemp_.cancel();
        ui::FonteDados::avisaMudanca(tbtemp_);
        atualizaTotal();
        throw Abort();
    }

    void confereLinha(db::ClientDataSet& t) {
        const auto c = buscaLinha(t);
        poeCheque(t, c);
        if (!c) {
            return;  // posted, then taken out again
        }
        if (c->status != kPendente) {
            recusaLinha(mensagem_status(c->titular, c->status));
        }
        db::ClientDataSet outras;
        outras.cloneCursor(t);
        outras.setIndexFieldNames("NUMERO");
        const int seq = t.fieldByName("SEQ").asInteger();
        for (outras.first(); !outras.eof(); outras.next()) {
            if (outras.fieldByName("NUMERO").asInteger() == c->numero && outras.fieldByName("SEQ").asInteger() != seq) {
                recusaLinha(QStringLiteral("O Cheque do Cliente ") + c->titular +
                            QStringLiteral("\njá se encontra lançado. Verifique..."));
            }
        }
    }

    db::ClientDataSet& linhaEmEdicao() {
        if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
            tbtemp_.isEmpty() ? tbtemp_.append() : tbtemp_.edit();
        }
        return tbtemp_;
    }

    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        if (mods != Qt::NoModifier) {
            return false;
        }
        const int coluna = dbcheque_recebido_->currentIndex().column();
        if (tecla == Qt::Key_F4 && coluna <= 0) {
            consultaCheque();
            return true;
        }
        if (tecla == Qt::Key_F3 && coluna <= 0) {
            numero_documento = 0;
            abre(QStringLiteral("frmmov_cheque_recebido"));
            return true;
        }
        if (tecla == Qt::Key_Left && coluna == 2) {
            itens_->vaiParaColuna(0);
            return true;
        }
        // Enter on the agency of a last row that names no bank ends the typing.
        const bool ultima = modelo_->linhaAtual() == modelo_->rowCount() - 1;
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && coluna == 2 && ultima &&
            tbtemp_.fieldByName("NOME_BANCO").asString().isEmpty()) {
            if (tbtemp_.state() == db::ClientDataSet::State::Insert) {
                tbtemp_.cancel();
                ui::FonteDados::avisaMudanca(tbtemp_);
            }
            btngravar_->setFocus();
            return true;
        }
        return false;
    }

    void consultaCheque() {
        filtro_relatorio = QStringLiteral("PENDENTE");
        texto_retorno.clear();
        codigo_retorno = 0;
        banco_cheque_selecionado = 0;
        abre(QStringLiteral("frmcons_cheque_recebido"));
        filtro_relatorio.clear();
        if (codigo_retorno < 1) {
            return;
        }
        const auto c = busca_cheque(banco_cheque_selecionado, agencia_cheque_selecionado, conta_cheque_selecionado,
                                    numero_cheque_selecionado);
        db::ClientDataSet& t = linhaEmEdicao();
        for (const char* campo : {"NUMERO", "BANCO", "NOME_BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE", "VALOR", "TITULAR"}) {
            t.fieldByName(campo).clear();
        }
        if (c) {
            t.fieldByName("BANCO") = c->banco;
            t.fieldByName("NOME_BANCO") = c->nome_banco;
            t.fieldByName("AGENCIA") = c->agencia;
            t.fieldByName("NUMERO_CONTA") = c->numero_conta;
            t.fieldByName("NUMERO_CHEQUE") = c->numero_cheque;
            poeCheque(t, c);
        }
        ui::FonteDados::avisaMudanca(t);
    }

    void atualizaTotal() {
        const db::Value v = tbtemp_.active() ? tbtemp_.aggregateByName("TOTAL").value() : db::Value();
        edttotal_->setText(ui::formataNumero(v.isNull() ? 0.0 : arredonda_valor(v.asDouble()), QStringLiteral(",0.00")));
    }

    // One cheque in its own transaction: a refusal is told and the next cheque goes on.
    void depositaCheque(int numero, int conta) {
        db::ClientDataSet& c = cdscheque_recebido_;
        c.close();
        provCheque_.param("EMPRESA") = empresa_atual;
        provCheque_.param("NUMERO") = numero;
        c.open();
        if (c.isEmpty()) {
            return;
        }
        c.edit();
        c.fieldByName("STATUS") = QStringLiteral("Depósito Pendente");
        c.fieldByName("CONTA") = conta;
        c.fieldByName("DATA_CHEQUE_DEPOSITADO") = relogio().date();
        try {
            gravaCheque(c, {kPendente}, [](const QString& estado, const QString& titular) {
                return mensagem_status(titular, estado);
            });
        } catch (const Abort&) {
            // This cheque stays as it was; the others are still deposited.
        }
        c.cancel();
        c.cancelUpdates();
    }

    db::Provider provCheque_;
    db::ClientDataSet cdscheque_recebido_;
    db::ClientDataSet tbtemp_;
    QLineEdit *edtconta_ = nullptr, *edtdescricao_conta_ = nullptr, *edtagencia_ = nullptr,
              *edtnumero_conta_ = nullptr, *edttotal_ = nullptr;
    QTableView* dbcheque_recebido_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* itens_ = nullptr;
    QPushButton* btngravar_ = nullptr;
};

}  // namespace

void registra_tela_deposito_cheques() {
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_cheque_recebido_deposito>(pai);
    });
}

}  // namespace zx::bancario
