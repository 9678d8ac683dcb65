#include "stock/umov_emissao_codigo_barra_grade_produto.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"
#include "sales/repasse_titulos.h"
#include "stock/ucons_produto_grade_produto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace zx {

namespace emissao_codigo_barra_grade {

constexpr int kTamanhos = 16;

const char* const kGrade = R"sql(SELECT PR.CADASTRO, PR.DESCRICAO, I.CODIGO_BARRA, I.REFERENCIA, I.TAMANHO, I.COR
FROM CAD_IT_PRODUTO_CODIGO_BARRA I
LEFT OUTER JOIN CAD_PRODUTO PR ON(PR.EMPRESA = I.EMPRESA
AND PR.CADASTRO = I.PRODUTO)
WHERE I.EMPRESA = :EMPRESA
AND I.PRODUTO = :PRODUTO
AND I.REFERENCIA = :REFERENCIA
AND I.COR = :COR
ORDER BY I.SEQ)sql";

const char* const kCodigoBarra = R"sql(SELECT CODIGO_BARRA
FROM CAD_IT_PRODUTO_CODIGO_BARRA
WHERE EMPRESA = :EMPRESA
AND PRODUTO = :PRODUTO
AND REFERENCIA = :REFERENCIA
AND TAMANHO = :TAMANHO
AND COR = :COR)sql";

QString nome_controle(const char* prefixo, int t) {
    return QString::fromLatin1(prefixo) + QString::number(t).rightJustified(2, QLatin1Char('0'));
}

class Tfrmmov_emissao_codigo_barra_grade_produto : public ui::Janela {
public:
    explicit Tfrmmov_emissao_codigo_barra_grade_produto(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_emissao_codigo_barra_grade_produto"));
        setWindowTitle(QStringLiteral("Emissão do Código de Barra da Grade do Produto"));
        auto* layout = new QVBoxLayout(this);
        auto* cabeca = new QGridLayout;
        edtproduto_ = edit("edtproduto", 10);
        edtproduto_->setReadOnly(true);
        edtdescricao_produto_ = edit("edtdescricao_produto", 120);
        edtdescricao_produto_->setEnabled(false);
        edtreferencia_ = edit("edtreferencia", 50);
        edtreferencia_->setEnabled(false);
        edtcor_ = edit("edtcor", 25);
        edtcor_->setEnabled(false);
        sbproduto_ = new QToolButton(this);
        sbproduto_->setObjectName(QStringLiteral("sbproduto"));
        sbproduto_->setToolTip(QStringLiteral("Consulta"));
        sbproduto_->setFocusPolicy(Qt::NoFocus);
        connect(sbproduto_, &QToolButton::clicked, this, [this] { executa([this] { sbprodutoClick(); }); });
        cabeca->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
        cabeca->addWidget(edtproduto_, 1, 0);
        cabeca->addWidget(sbproduto_, 1, 1);
        cabeca->addWidget(new QLabel(QStringLiteral("Descrição do Produto"), this), 0, 2);
        cabeca->addWidget(edtdescricao_produto_, 1, 2);
        cabeca->addWidget(new QLabel(QStringLiteral("Referência"), this), 2, 0);
        cabeca->addWidget(edtreferencia_, 3, 0, 1, 2);
        cabeca->addWidget(new QLabel(QStringLiteral("Cor"), this), 2, 2);
        cabeca->addWidget(edtcor_, 3, 2);
        layout->addLayout(cabeca);
        auto* grupo = new QGroupBox(QStringLiteral(" Tamanho "), this);
        auto* tamanhos = new QGridLayout(grupo);
        for (int t = 1; t <= kTamanhos; ++t) {
            auto* rotulo = new QLabel(QStringLiteral("Tam. %1").arg(t, 2, 10, QLatin1Char('0')), grupo);
            rotulo->setObjectName(nome_controle("lbltamanho_", t));
            auto* quantidade = edit(nome_controle("edttamanho_", t).toLatin1().constData(), 10);
            const int linha = (t - 1) / 8 * 2;
            const int coluna = (t - 1) % 8;
            tamanhos->addWidget(rotulo, linha, coluna);
            tamanhos->addWidget(quantidade, linha + 1, coluna);
            lbltamanho_[t - 1] = rotulo;
            edttamanho_[t - 1] = quantidade;
        }
        layout->addWidget(grupo);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        // Digits only, typed or pasted, in the product and the quantities.
        for (QLineEdit* e : numericos()) {
            e->installEventFilter(this);
            mantem_somente_digitos(e);
        }
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtproduto_) {
                sbprodutoClick();
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtproduto_) {
                abreTela(QStringLiteral("frmcad_produto"), this);
                restaura_tela(dm->Firebird, *this);
            }
        });

        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        exige_privilegio_tela(dm->Firebird, *this, [this] { btnlimparClick(); });
    }

    void btnlimparClick() {
        for (QLineEdit* e : {edtproduto_, edtdescricao_produto_, edtreferencia_, edtcor_}) {
            e->clear();
        }
        limpa_tamanhos();
        edtproduto_->setFocus();
    }

    void sbprodutoClick() {
        texto_retorno = edtdescricao_produto_->text();
        cor_grade_retorno.clear();
        historico_titulo.clear();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_produto_grade_produto"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        const int produto = codigo_retorno;
        const QString referencia = historico_titulo;
        const QString cor = cor_grade_retorno;
        limpa_tamanhos();
        db::Statement st(dm->Firebird, kGrade);
        abre_grade(st, produto, referencia, cor);
        if (!st.next()) {
            for (QLineEdit* e : {edtproduto_, edtdescricao_produto_, edtreferencia_, edtcor_}) {
                e->clear();
            }
            return;
        }
        edtproduto_->setText(st.fieldByName("CADASTRO").asString());
        edtdescricao_produto_->setText(st.fieldByName("DESCRICAO").asString());
        edtreferencia_->setText(st.fieldByName("REFERENCIA").asString());
        edtcor_->setText(st.fieldByName("COR").asString());
        // A grade longer than the sixteen slots offers its first sixteen sizes.
        int t = 0;
        do {
            edttamanho_[t]->setEnabled(true);
            lbltamanho_[t]->setText(st.fieldByName("TAMANHO").asString());
            ++t;
        } while (t < kTamanhos && st.next());
    }

    void btnimprimirClick() {
        const int produto = (QStringLiteral("0") + edtproduto_->text().trimmed()).toInt();
        db::Statement grade(dm->Firebird, kGrade);
        abre_grade(grade, produto, edtreferencia_->text(), edtcor_->text());
        if (!grade.next()) {
            edtproduto_->setFocus();
            mostra_mensagem(QStringLiteral("Produto não Informado ou Inexistente. Verifique..."), true);
        }
        const QString referencia = grade.fieldByName("REFERENCIA").asString();
        const QString cor = grade.fieldByName("COR").asString();
        grade.close();
        bool algum = false;
        for (QLineEdit* e : edttamanho_) {
            algum = algum || !e->text().trimmed().isEmpty();
        }
        if (!algum) {
            edtproduto_->setFocus();
            mostra_mensagem(
                QStringLiteral("Nenhuma Quantidade da Grade do Produto foi Informado. Verifique..."), true);
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Imprimir as Etiquetas do Produto ?"))) {
            return;
        }
        if (!seleciona_modelo_etiqueta(this)) {
            return;
        }
        titulo_tela_atual = windowTitle();
        std::vector<EtiquetaProduto> etiquetas;
        db::Statement codigo(dm->Firebird, kCodigoBarra);
        for (int t = 0; t < kTamanhos; ++t) {
            const qlonglong q = (QStringLiteral("0") + edttamanho_[t]->text().trimmed()).toLongLong();
            if (q < 1) {
                continue;
            }
            codigo.param("EMPRESA") = empresa_atual;
            codigo.param("PRODUTO") = produto;
            codigo.param("REFERENCIA") = referencia;
            codigo.param("TAMANHO") = lbltamanho_[t]->text();
            codigo.param("COR") = cor;
            codigo.execute();
            const QString barras = codigo.next() ? codigo.field(0).asString().trimmed() : QString();
            codigo.close();
            if (barras.isEmpty()) {
                continue;  // a size without a barcode gives no labels
            }
            EtiquetaProduto e;
            e.produto = produto;
            e.mostra_produto = false;
            e.codigo_barra = barras;
            e.referencia = referencia;
            e.tamanho = lbltamanho_[t]->text();
            e.cor = cor;
            e.quantidade = static_cast<double>(q);
            etiquetas.push_back(e);
        }
        if (!etiquetas.empty()) {
            imprime_etiquetas_produto(etiquetas);
        }
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && numerico(alvo) &&
            recusa_tecla_numerica(static_cast<QKeyEvent*>(evento))) {
            return true;
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    QLineEdit* edit(const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        return e;
    }

    std::vector<QLineEdit*> numericos() const {
        std::vector<QLineEdit*> l{edtproduto_};
        l.insert(l.end(), edttamanho_.begin(), edttamanho_.end());
        return l;
    }

    bool numerico(QObject* o) const {
        for (QLineEdit* e : numericos()) {
            if (e == o) {
                return true;
            }
        }
        return false;
    }

    void limpa_tamanhos() {
        for (int t = 0; t < kTamanhos; ++t) {
            edttamanho_[t]->clear();
            edttamanho_[t]->setEnabled(false);
            lbltamanho_[t]->clear();
        }
    }

    static void abre_grade(db::Statement& st, int produto, const QString& referencia, const QString& cor) {
        st.param("EMPRESA") = empresa_atual;
        st.param("PRODUTO") = produto;
        st.param("REFERENCIA") = referencia;
        st.param("COR") = cor;
        st.execute();
    }

    QLineEdit* edtproduto_ = nullptr;
    QLineEdit* edtdescricao_produto_ = nullptr;
    QLineEdit* edtreferencia_ = nullptr;
    QLineEdit* edtcor_ = nullptr;
    QToolButton* sbproduto_ = nullptr;
    std::array<QLabel*, kTamanhos> lbltamanho_{};
    std::array<QLineEdit*, kTamanhos> edttamanho_{};
};

}  // namespace emissao_codigo_barra_grade

void registra_tela_emissao_codigo_barra_grade_produto() {
    registerScreen(QStringLiteral("frmmov_emissao_codigo_barra_grade_produto"),
                   QStringLiteral("Emissão do Código de Barra da Grade do Produto"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<emissao_codigo_barra_grade::Tfrmmov_emissao_codigo_barra_grade_produto>(
                           pai);
                   });
    registra_consulta_produto_grade_produto();
}

}  // namespace zx
