#include "stock/umov_gera_codigo_barra.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace zx::estoque {
namespace gera_codigo {

constexpr const char* kTela = "frmmov_gera_codigo_barra";
constexpr int kTamanhos = 16;

std::optional<QString> descricao_produto(int codigo) {
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT CADASTRO, DESCRICAO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (codigo <= 0 || !st.next()) {
        return std::nullopt;
    }
    return st.field(1).asString();
}

class Tfrmmov_gera_codigo_barra : public ui::Janela {
public:
    explicit Tfrmmov_gera_codigo_barra(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QString::fromLatin1(kTela));
        setWindowTitle(QStringLiteral("Gera Código de Barras"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        monta();
        exige_privilegio_tela(dm->Firebird, *this, [this] { btnlimparClick(); });

        for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
            defineTecla(k, [this] { enter(); });
        }
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtproduto_) {
                produto_selecionado = 0;
                abreTela(QStringLiteral("frmcad_produto"), this);
                restaura_tela(dm->Firebird, *this);
            }
        });
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtproduto_) {
                consulta();
            }
        });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == edtproduto_ && evento->type() == QEvent::FocusOut && isVisible()) {
            executa([this] { sai_produto(); });
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    QLineEdit* caixa(const char* nome, int tamanho, bool maiusculas) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(tamanho);
        if (maiusculas) {
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            });
        }
        return e;
    }

    void monta() {
        auto* l = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        edtproduto_ = caixa("edtproduto", 9, false);
        edtproduto_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), edtproduto_));
        edtproduto_->installEventFilter(this);
        auto* sb = new QToolButton(this);
        sb->setObjectName(QStringLiteral("sbproduto"));
        sb->setText(QStringLiteral("..."));
        sb->setToolTip(QStringLiteral("Consulta"));
        sb->setFocusPolicy(Qt::NoFocus);
        edtdescricao_ = caixa("edtdescricao_produto", 120, false);
        edtdescricao_->setReadOnly(true);
        edtdescricao_->setFocusPolicy(Qt::NoFocus);
        edtreferencia_ = caixa("edtreferencia", 50, true);
        edtcor_ = caixa("edtcor", 25, true);
        g->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Descrição do Produto"), this), 0, 2);
        g->addWidget(edtproduto_, 1, 0);
        g->addWidget(sb, 1, 1);
        g->addWidget(edtdescricao_, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Referência"), this), 2, 0);
        g->addWidget(new QLabel(QStringLiteral("Cor"), this), 2, 2);
        g->addWidget(edtreferencia_, 3, 0, 1, 2);
        g->addWidget(edtcor_, 3, 2);
        l->addLayout(g);
        auto* box = new QGroupBox(QStringLiteral(" Tamanho "), this);
        auto* gt = new QGridLayout(box);
        for (int i = 0; i < kTamanhos; ++i) {
            const QByteArray nome = "edttamanho" + QByteArray::number(i + 1);
            tamanhos_[i] = caixa(nome.constData(), 10, true);
            tamanhos_[i]->setParent(box);
            gt->addWidget(tamanhos_[i], i / 8, i % 8);
        }
        l->addWidget(box);
        auto* botoes = new QHBoxLayout;
        btngerar_ = new QPushButton(QStringLiteral("Gerar"), this);
        btngerar_->setObjectName(QStringLiteral("btngerar"));
        auto* btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
        btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        for (auto* b : {btngerar_, btnlimpar, btnsair}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        l->addLayout(botoes);
        connect(sb, &QToolButton::clicked, this, [this] { executa([this] { consulta(); }); });
        connect(btngerar_, &QPushButton::clicked, this,
                [this] { executa([this] { btngerarClick(); }); });
        connect(btnlimpar, &QPushButton::clicked, this,
                [this] { executa([this] { btnlimparClick(); }); });
        connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    }

    void enter() {
        QWidget* foco = focusWidget();
        for (int i = 1; i < kTamanhos - 1; ++i) {
            if (foco == tamanhos_[i] && tamanhos_[i]->text().isEmpty()) {
                btngerar_->setFocus();
                return;
            }
        }
        if (auto* b = qobject_cast<QPushButton*>(foco)) {
            b->click();
            return;
        }
        focusNextChild();
    }

    int produto() const { return (QStringLiteral("0") + edtproduto_->text()).toInt(); }

    void sai_produto() {
        const auto d = descricao_produto(produto());
        if (!d) {
            edtproduto_->clear();
        }
        edtdescricao_->setText(d.value_or(QString()));
    }

    void consulta() {
        texto_retorno = edtdescricao_->text();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        const auto d = descricao_produto(codigo_retorno);
        edtproduto_->setText(d ? QString::number(codigo_retorno) : QString());
        edtdescricao_->setText(d.value_or(QString()));
    }

    void btnlimparClick() {
        for (auto* e : findChildren<QLineEdit*>()) {
            e->clear();
        }
        edtproduto_->setFocus();
    }

    static void recusa(QWidget* campo, const char* texto) {
        campo->setFocus();
        mostra_mensagem(QString::fromUtf8(texto), true);
    }

    void btngerarClick() {
        if (!descricao_produto(produto())) {
            recusa(edtproduto_,
                   "Produto não Informado ou Inexistente. Preencha o Campo para Continuar...");
        }
        if (edtreferencia_->text().trimmed().isEmpty()) {
            recusa(edtreferencia_,
                   "Referência do Produto não Informado. Preencha o Campo para Continuar...");
        }
        if (edtcor_->text().trimmed().isEmpty()) {
            recusa(edtcor_, "Cor do Produto não Informado. Preencha o Campo para Continuar...");
        }
        QStringList sizes;
        for (auto* t : tamanhos_) {
            if (!t->text().trimmed().isEmpty()) {
                sizes << t->text();
            }
        }
        if (sizes.isEmpty()) {
            recusa(tamanhos_[0],
                   "Tamanho do Produto não Informado. Preencha o Campo para Continuar...");
        }
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Gerar o Código de Barra do Produto ?"))) {
            return;
        }
        // Another workstation generating at the same moment waits for the company's lock and then
        // reads the codes this click wrote; the sizes of one click go in together or not at all.
        constexpr int kTentativas = 20;
        for (int tentativa = 1;; ++tentativa) {
            try {
                grava(sizes);
                break;
            } catch (const db::Error& e) {
                if (e.isLockConflict() && tentativa < kTentativas) {
                    continue;
                }
                grava_log_erro_tabela(nullptr, QStringLiteral("CAD_IT_PRODUTO_CODIGO_BARRA"),
                                      QString::fromUtf8(e.what()));
                mostra_erro(e);
                return;
            }
        }
        btnlimparClick();
    }

    void grava(const QStringList& sizes) {
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        const db::TransactionOptions antes = tx.options();
        struct Restaura {
            db::Transaction& tx;
            db::TransactionOptions opcoes;
            ~Restaura() {
                if (tx.active()) {
                    tx.rollback();
                }
                tx.setOptions(opcoes);
            }
        } restaura{tx, antes};
        if (tx.active()) {
            tx.commit();
        }
        db::TransactionOptions espera = antes;
        espera.wait = true;
        espera.lockTimeout = 10;
        tx.setOptions(espera);
        tx.start();
        {
            db::Statement trava(
                dm->Firebird,
                R"sql(SELECT CADASTRO FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA WITH LOCK)sql",
                &tx);
            trava.param("EMPRESA") = empresa_atual;
            trava.execute();
            while (trava.next()) {
            }
        }
        const QString primeiro = gera_codigo_barra_ean13_interno(dm->Firebird, empresa_atual);
        // The limit holds for the whole click: none of its sizes is written past it.
        if (primeiro.mid(9, 3).toInt() + static_cast<int>(sizes.size()) - 1 > 999) {
            mostra_mensagem(
                QStringLiteral(
                    "O Sistema Atingiu o Limite Máximo de 999 Códigos de Barra do Prefixo ") +
                    dm->qryempresa.fieldByName("PREFIXO_CODIGO_BARRA_EAN13").asString().trimmed() +
                    QStringLiteral("\nImpossível Gerar o Código de Barra. Verifique..."),
                true);
        }
        int seq = 0;
        {
            db::Statement st(
                dm->Firebird,
                R"sql(SELECT MAX(SEQ) FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO)sql",
                &tx);
            st.param("EMPRESA") = empresa_atual;
            st.param("PRODUTO") = produto();
            st.execute();
            if (st.next() && !st.field(0).isNull()) {
                seq = st.field(0).asInteger();
            }
        }
        db::Statement existe(
            dm->Firebird,
            R"sql(SELECT 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND CODIGO_BARRA = :CODIGO_BARRA)sql",
            &tx);
        db::Statement insere(dm->Firebird, R"sql(INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA
(EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, TAMANHO, COR, ESTOQUE)
VALUES (:EMPRESA, :PRODUTO, :SEQ, :CODIGO_BARRA, :REFERENCIA, :TAMANHO, :COR, 0))sql",
                             &tx);
        // The first code is read after the lock, so it follows every committed one; the others of
        // the click follow it.
        const int sequencia = primeiro.mid(9, 3).toInt();
        for (int i = 0; i < sizes.size(); ++i) {
            const QString& tamanho = sizes[i];
            const QString codigo = gera_codigo_barra_com_digito(
                primeiro.left(9) + QString::number(sequencia + i).rightJustified(3, u'0'),
                QString(), QString());
            existe.param("EMPRESA") = empresa_atual;
            existe.param("CODIGO_BARRA") = codigo;
            existe.execute();
            const bool usado = existe.next();
            existe.close();
            if (usado) {
                mostra_mensagem(
                    QStringLiteral("Código de Barra ") + codigo +
                        QStringLiteral(
                            " já Cadastrado. Impossível Gerar o Código de Barra. Verifique..."),
                    true);
            }
            insere.param("EMPRESA") = empresa_atual;
            insere.param("PRODUTO") = produto();
            insere.param("SEQ") = ++seq;
            insere.param("CODIGO_BARRA") = codigo;
            insere.param("REFERENCIA") = edtreferencia_->text();
            insere.param("TAMANHO") = tamanho;
            insere.param("COR") = edtcor_->text();
            insere.execute();
        }
        tx.commit();
    }

    QLineEdit* edtproduto_ = nullptr;
    QLineEdit* edtdescricao_ = nullptr;
    QLineEdit* edtreferencia_ = nullptr;
    QLineEdit* edtcor_ = nullptr;
    std::array<QLineEdit*, kTamanhos> tamanhos_{};
    QPushButton* btngerar_ = nullptr;
};

}  // namespace gera_codigo

void registra_gera_codigo_barra() {
    registerScreen(QString::fromLatin1(gera_codigo::kTela), QStringLiteral("Gera Código de Barras"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<gera_codigo::Tfrmmov_gera_codigo_barra>(pai);
                   });
}

}  // namespace zx::estoque
