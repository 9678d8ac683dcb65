// "Emissão do Aviso de Embarque dos Produtos": picks and checks one sales invoice and hands the
// report library the filter text of its notice, in line or alphabetical order.

#include "sales/etiquetas_nota.h"

#include "sales/botao_janela.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx {

// The text is appended to the report's own query, which therefore has to name the invoice header N
// and its lines I. The leading space keeps the WHERE apart from what stands before it. Company 1,
// series 2, number 250 in line order give " WHERE N.EMPRESA = 1  AND N.SERIE = 2  AND N.NUMERO =
// 250  ORDER BY I.SEQ".
QString filtro_aviso_embarque(int empresa, int serie, int numero, bool numerica) {
    return QStringLiteral(" WHERE N.EMPRESA = %1  AND N.SERIE = %2  AND N.NUMERO = %3").arg(empresa).arg(serie).arg(numero) +
           (numerica ? QStringLiteral("  ORDER BY I.SEQ") : QStringLiteral("  ORDER BY I.DESCRICAO_PRODUTO"));
}

namespace aviso_embarque {
namespace {

// Serves both as the window's object name and as its key in the screen registry.
const char* const kTela = "frmmov_emissao_aviso_embarque";
const char* const kTitulo = "Emissão do Aviso de Embarque dos Produtos";

// The number edit holds one third of the invoice's key; the company comes from empresa_atual and
// the series from the shared serie_documento. The customer's name is for display: printing reads
// the invoice again by its key.
class Tfrmmov_emissao_aviso_embarque : public ui::Janela {
public:
    explicit Tfrmmov_emissao_aviso_embarque(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QString::fromLatin1(kTela));
        setWindowTitle(QString::fromUtf8(kTitulo));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        auto* layout = new QVBoxLayout(this);
        auto* filtro = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        auto* linha = new QGridLayout(filtro);
        auto* nota = new QCheckBox(QStringLiteral("Nota Fiscal"), this);
        nota->setObjectName(QStringLiteral("cbnota_fiscal"));
        // Checked and disabled, since the invoice is the one filter this window has; nothing reads
        // the box.
        nota->setChecked(true);
        nota->setEnabled(false);
        edtnumero_ = new QLineEdit(this);
        edtnumero_->setObjectName(QStringLiteral("edtnumero"));
        edtnumero_->setAlignment(Qt::AlignRight);
        edtnumero_->installEventFilter(this);
        mantem_somente_digitos(edtnumero_);
        auto* sb = new QToolButton(this);
        sb->setObjectName(QStringLiteral("sbnota_fiscal"));
        sb->setText(QStringLiteral("..."));
        // A click on the button leaves the focus in the number edit, so it does not end the edit
        // and start a search of its own before the lookup opens.
        sb->setFocusPolicy(Qt::NoFocus);
        connect(sb, &QToolButton::clicked, this, [this] { executa([this] { consultaNota(); }); });
        edtnome_cliente_ = new QLineEdit(this);
        edtnome_cliente_->setObjectName(QStringLiteral("edtnome_cliente"));
        edtnome_cliente_->setEnabled(false);
        edtnome_cliente_->setMinimumWidth(320);
        linha->addWidget(nota, 0, 0);
        linha->addWidget(edtnumero_, 0, 1);
        linha->addWidget(sb, 0, 2);
        linha->addWidget(edtnome_cliente_, 0, 3);
        layout->addWidget(filtro);
        auto* grupos = new QHBoxLayout;
        // These two groups are named and placed but stay empty.
        for (const auto& [nome, legenda] : {std::pair{"gblistar", " Listar "}, std::pair{"gbagrupar", " Agrupar por "}}) {
            auto* g = new QGroupBox(QString::fromUtf8(legenda), this);
            g->setObjectName(QString::fromLatin1(nome));
            grupos->addWidget(g);
        }
        auto* ordem = new QGroupBox(QStringLiteral(" Ordem "), this);
        ordem->setObjectName(QStringLiteral("gbordem"));
        auto* caixas = new QVBoxLayout(ordem);
        cbalfabetica_ = new QCheckBox(QStringLiteral("Alfabética"), this);
        cbalfabetica_->setObjectName(QStringLiteral("cbalfabetica"));
        cbnumerica_ = new QCheckBox(QStringLiteral("Numérica"), this);
        cbnumerica_->setObjectName(QStringLiteral("cbnumerica"));
        caixas->addWidget(cbalfabetica_);
        caixas->addWidget(cbnumerica_);
        // One order at a time; none checked prints alphabetically.
        connect(cbalfabetica_, &QCheckBox::toggled, this, [this](bool on) {
            // Unchecking the other box fires its own toggled with false, which this test ignores,
            // so the two handlers do not call each other back.
            if (on) {
                cbnumerica_->setChecked(false);
            }
        });
        connect(cbnumerica_, &QCheckBox::toggled, this, [this](bool on) {
            if (on) {
                cbalfabetica_->setChecked(false);
            }
        });
        grupos->addWidget(ordem);
        layout->addLayout(grupos);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        connect(edtnumero_, &QLineEdit::editingFinished, this, [this] {
            // editingFinished comes on Enter and on leaving the edit. The modified flag is set by
            // typing and not by setText, so passing through an untouched number runs no query.
            if (edtnumero_->isModified()) {
                executa([this] { saiNumero(); });
            }
        });
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        // Stands last because btnlimparClick touches the edits and both order boxes, which must
        // exist by then.
        exige_privilegio_tela(dm->Firebird, *this, [this] { btnlimparClick(); });
    }

    // Hides the window while this class's part is still alive, so the events that hiding raises
    // still find its members and its eventFilter.
    ~Tfrmmov_emissao_aviso_embarque() override { hide(); }

protected:
    // Handles the keys of the number edit: F4 searches an invoice, F3 opens the invoice window,
    // and a key refused by recusa_tecla_numerica is swallowed. Returning true keeps the key from
    // the edit; anything else goes on to the base window.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == edtnumero_ && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_F4) {
                executa([this] { consultaNota(); });
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                executa([this] { abreNotaFiscal(); });
                return true;
            }
            if (recusa_tecla_numerica(k)) {
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // The result of leNota. When achou is false the name and the status are empty.
    struct Nota {
        bool achou = false;
        QString nome;
        QString status;
    };

    // The "0" in front lets an empty edit read as 0, and "125" is read as "0125", still 125. A
    // number too large for an int also gives 0.
    int numero() const { return (QStringLiteral("0") + edtnumero_->text().trimmed()).toInt(); }

    // Reads the row of the current company and series. The series is taken from serie_documento at
    // the moment of the call, so whatever last changed that global decides which invoice a number
    // means.
    Nota leNota(int numero) const {
        db::Statement st(dm->Firebird, R"sql(SELECT SERIE, NUMERO, CLIENTE, NOME_CLIENTE, STATUS
FROM MOV_NOTA_FISCAL_VENDA
WHERE EMPRESA = :EMPRESA
AND SERIE = :SERIE
AND NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = serie_documento.trimmed().toInt();
        st.param("NUMERO") = numero;
        st.execute();
        Nota n;
        if (st.next()) {
            n.achou = true;
            n.nome = st.fieldByName("NOME_CLIENTE").asString();
            n.status = st.fieldByName("STATUS").asString();
        }
        return n;
    }

    // Shows what was found, or empties both edits when there is no such invoice. The number is
    // written back without leading zeros, "00125" becoming "125", and marked unmodified so that
    // leaving the edit does not search again.
    void mostraNota(int numero) {
        const Nota n = leNota(numero);
        edtnumero_->setText(n.achou ? QString::number(numero) : QString());
        edtnome_cliente_->setText(n.nome);
        edtnumero_->setModified(false);
    }

    void saiNumero() { mostraNota(numero()); }

    // Puts serie_documento back to the company's sales series, which leNota depends on, and
    // restores alphabetical order as the starting choice.
    void btnlimparClick() {
        serie_documento = dm->qryempresa.fieldByName("SERIE_NOTA_FISCAL_VENDA").asString();
        edtnumero_->clear();
        edtnome_cliente_->clear();
        cbnumerica_->setChecked(false);
        cbalfabetica_->setChecked(true);
        edtnumero_->setFocus();
    }

    // Talks to the lookup through globals: texto_retorno takes the typed text there and
    // codigo_retorno brings the chosen number back. The latter is zeroed first so that a choice
    // left by an earlier lookup is not taken for a new one.
    void consultaNota() {
        texto_retorno = edtnumero_->text();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        abreTela(QStringLiteral("frmcons_nota_fiscal_venda"), this);
        titulo_tela_atual = windowTitle();
        // 0 means nothing was chosen, and the edits stay as they were.
        if (codigo_retorno != 0) {
            mostraNota(codigo_retorno);
        }
    }

    void abreNotaFiscal() {
        // The invoice window shows a stored invoice when handed a number: this opens it empty,
        // for a new NF-e, whatever number an earlier window left behind.
        numero_documento = 0;
        modelo_documento_fiscal = QStringLiteral("NFe");
        abreTela(QStringLiteral("frmmov_nota_fiscal_venda"), this);
        restaura_tela(dm->Firebird, *this);
    }

    // Checks the invoice as stored now, not as it was when its name was shown, because its status
    // may have changed since.
    void btnimprimirClick() {
        const int n = numero();
        const Nota nota = leNota(n);
        if (!nota.achou) {
            // The focus is set before the message because the call with true is relied on not to
            // return: no return follows it, and the code below expects an invoice that was found.
            edtnumero_->setFocus();
            mostra_mensagem(QStringLiteral("Nº da Nota Fiscal não Informado. Preencha o Campo para Continuar..."), true);
        }
        // The comparison is exact, so any other status is refused and quoted in the message.
        if (nota.status != QLatin1String("Faturada") && nota.status != QLatin1String("NFE Autorizada")) {
            edtnumero_->setFocus();
            mostra_mensagem(QStringLiteral("Nota Fiscal com Status \"") + nota.status +
                                QStringLiteral("\". Somente é Possível Imprimir Nota Fiscal com Status \"NFE Autorizada\" "
                                               "ou \"Faturada\"."),
                            true);
        }
        // Kept in a local variable because the report library receives a bare pointer into these
        // bytes, which must stay valid for the whole call.
        const QByteArray filtro =
            filtro_aviso_embarque(empresa_atual, serie_documento.trimmed().toInt(), n, cbnumerica_->isChecked()).toUtf8();
        filtro_relatorio = QString::fromUtf8(filtro);
        chama_dll_relatorios<imprime_aviso_embarque_t>("imprime_aviso_embarque", filtro.constData());
    }

    QLineEdit* edtnumero_;
    QLineEdit* edtnome_cliente_;
    QCheckBox* cbalfabetica_;
    QCheckBox* cbnumerica_;
};

}  // namespace
}  // namespace aviso_embarque

// Hands the registry a factory, and each call of it builds a new window. The returned pointer owns
// the window although it also has a Qt parent; deleting it takes it off the parent's list.
void registra_tela_aviso_embarque() {
    registerScreen(QString::fromLatin1(aviso_embarque::kTela), QString::fromUtf8(aviso_embarque::kTitulo),
                   [](QWidget* pai) { return std::make_unique<aviso_embarque::Tfrmmov_emissao_aviso_embarque>(pai); });
}

}  // namespace zx
