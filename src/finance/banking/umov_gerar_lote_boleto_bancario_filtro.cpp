/*
 * Lets the user narrow the boleto list by date range, customer and batch number, and turns that
 * choice into SQL conditions. escolhe_filtro_boletos runs a modal window that works on the
 * caller's FiltroBoletos by reference: it is reset first and written again only after every ticked
 * option has passed validation. Leaving in any other way yields an empty filter. condicao then
 * builds the text to append to a query, whose parameters the caller binds from the same fields.
 */
#include "finance/banking/umov_gerar_lote_boleto_bancario_filtro.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::bancario {

// Each piece starts with its own blanks and AND, so the result must follow an existing WHERE
// condition in a query that names the title table R. With a due date range, customer 15 and lote 0
// it holds the VENCIMENTO and CLIENTE pieces only. A parameter exists only when its piece was
// added, so binding has to follow the same tests. BETWEEN includes both end dates.
QString FiltroBoletos::condicao() const {
    QString c;
    if (por_data) {
        c += por_emissao ? QStringLiteral("  AND R.EMISSAO BETWEEN :FILTRO_DATA_INICIAL AND :FILTRO_DATA_FINAL")
                         : QStringLiteral("  AND R.VENCIMENTO BETWEEN :FILTRO_DATA_INICIAL AND :FILTRO_DATA_FINAL");
    }
    if (cliente > 0) {
        c += QStringLiteral("  AND R.CLIENTE = :FILTRO_CLIENTE");
    }
    if (lote > 0) {
        c += QStringLiteral("  AND R.NUMERO_LOTE_BOLETO_BANCARIO = :FILTRO_LOTE");
    }
    return c;
}

namespace {

// Shared because sbclienteClick sets the caption again after the person lookup.
const QString kTituloFiltroBoletos = QStringLiteral("Opção de Filtro dos Boletos Bancários");

// The window keeps a reference to the caller's filter, which must outlive it. Each check box
// governs one group of fields, and the text of a group counts only while its box is ticked.
class Tfrmmov_gerar_lote_boleto_bancario_filtro : public ui::Janela {
public:
    Tfrmmov_gerar_lote_boleto_bancario_filtro(QWidget* pai, FiltroBoletos& filtro)
        : ui::Janela(pai), filtro_(filtro) {
        setObjectName(QStringLiteral("frmmov_gerar_lote_boleto_bancario_filtro"));
        setWindowTitle(kTituloFiltroBoletos);
        monta();
        // F4 and F3 act only while the customer code has the focus; elsewhere in the window these
        // handlers do nothing.
        defineTecla(Qt::Key_F4, [this] {
            if (edtcliente_->hasFocus()) {
                sbclienteClick();
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (edtcliente_->hasFocus()) {
                abreTela(QStringLiteral("frmcad_pessoa"), this);
            }
        });
        // The opening state comes from the same routine as the "Limpar" button, so choices from an
        // earlier use do not reappear.
        verificaAoMostrar({}, [this] { btnlimparClick(); });
    }

private:
    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* grade = new QGridLayout;
        cbfiltrar_data_ = new QCheckBox(QStringLiteral("Data"), this);
        cbfiltrar_data_->setObjectName(QStringLiteral("cbfiltrar_data"));
        cbtipo_data_ = new QComboBox(this);
        cbtipo_data_->setObjectName(QStringLiteral("cbtipo_data"));
        cbtipo_data_->addItems({QStringLiteral("Vencimento"), QStringLiteral("Emissão")});
        edtdata_inicial_ = campo_janela(this, "edtdata_inicial");
        edtdata_final_ = campo_janela(this, "edtdata_final");
        grade->addWidget(cbfiltrar_data_, 0, 0);
        grade->addWidget(cbtipo_data_, 0, 1);
        grade->addWidget(edtdata_inicial_, 0, 2);
        grade->addWidget(edtdata_final_, 0, 3);

        cbfiltrar_cliente_ = new QCheckBox(QStringLiteral("Cliente"), this);
        cbfiltrar_cliente_->setObjectName(QStringLiteral("cbfiltrar_cliente"));
        edtcliente_ = campo_janela(this, "edtcliente");
        // Nine digits at most keep the code within an int, since 999999999 is below 2147483647. An
        // empty text is also acceptable, so editingFinished still fires on an emptied field and
        // edtclienteExit can wipe the old name.
        edtcliente_->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtcliente_));
        sbcliente_ = new QToolButton(this);
        sbcliente_->setObjectName(QStringLiteral("sbcliente"));
        sbcliente_->setText(QStringLiteral("..."));
        // Without a focus policy, a click on the button leaves the focus in the code field and so
        // does not set off editingFinished before the lookup opens.
        sbcliente_->setFocusPolicy(Qt::NoFocus);
        connect(sbcliente_, &QToolButton::clicked, this, [this] { executa([this] { sbclienteClick(); }); });
        edtnome_cliente_ = campo_janela(this, "edtnome_cliente", true);
        grade->addWidget(cbfiltrar_cliente_, 1, 0);
        grade->addWidget(edtcliente_, 1, 1);
        grade->addWidget(sbcliente_, 1, 2);
        grade->addWidget(edtnome_cliente_, 1, 3);
        connect(edtcliente_, &QLineEdit::editingFinished, this, [this] { executa([this] { edtclienteExit(); }); });

        cbfiltrar_numero_lote_ = new QCheckBox(QStringLiteral("Nº do Lote do Boleto Bancário"), this);
        cbfiltrar_numero_lote_->setObjectName(QStringLiteral("cbfiltrar_numero_lote"));
        edtnumero_lote_ = campo_janela(this, "edtnumero_lote");
        grade->addWidget(cbfiltrar_numero_lote_, 2, 0);
        grade->addWidget(edtnumero_lote_, 2, 1);
        layout->addLayout(grade);

        // The clicked signal comes from the user and not from setChecked, so btnlimparClick can
        // untick the boxes without running these handlers and has to call mostraOpcao itself.
        connect(cbfiltrar_data_, &QCheckBox::clicked, this, [this] { cbfiltrar_dataClick(); });
        connect(cbfiltrar_cliente_, &QCheckBox::clicked, this, [this] { mostraOpcao(); foca(cbfiltrar_cliente_, edtcliente_); });
        connect(cbfiltrar_numero_lote_, &QCheckBox::clicked, this,
                [this] { mostraOpcao(); foca(cbfiltrar_numero_lote_, edtnumero_lote_); });

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltrar", QStringLiteral("Filtrar"), [this] { btnfiltrarClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
    }

    static void foca(QCheckBox* opcao, QWidget* campo) {
        if (opcao->isChecked()) {
            campo->setFocus();
        }
    }

    void cbfiltrar_dataClick() {
        // Every click, ticking or unticking, goes back to "Vencimento", so a previous choice of
        // "Emissão" is not kept.
        cbtipo_data_->setCurrentIndex(0);
        mostraOpcao();
        foca(cbfiltrar_data_, edtdata_inicial_);
    }

    // Visibility follows from the check boxes alone, so this must run after each change to them.
    // Hiding does not erase: text typed in a group is there again when its box is ticked once
    // more.
    void mostraOpcao() {
        for (QWidget* w : {static_cast<QWidget*>(cbtipo_data_), static_cast<QWidget*>(edtdata_inicial_),
                           static_cast<QWidget*>(edtdata_final_)}) {
            w->setVisible(cbfiltrar_data_->isChecked());
        }
        for (QWidget* w : {static_cast<QWidget*>(edtcliente_), static_cast<QWidget*>(sbcliente_),
                           static_cast<QWidget*>(edtnome_cliente_)}) {
            w->setVisible(cbfiltrar_cliente_->isChecked());
        }
        edtnumero_lote_->setVisible(cbfiltrar_numero_lote_->isChecked());
    }

    void btnlimparClick() {
        // Empties the caller's filter immediately, without waiting for "Filtrar".
        filtro_ = FiltroBoletos{};
        for (QCheckBox* c : {cbfiltrar_data_, cbfiltrar_cliente_, cbfiltrar_numero_lote_}) {
            c->setChecked(false);
        }
        for (QLineEdit* e : {edtdata_inicial_, edtdata_final_, edtcliente_, edtnome_cliente_, edtnumero_lote_}) {
            e->clear();
        }
        cbtipo_data_->setCurrentIndex(0);
        mostraOpcao();
        cbfiltrar_data_->setFocus();
    }

    // The person of the typed code: a customer fills the name, anyone else is refused.
    void edtclienteExit() {
        const int codigo = edtcliente_->text().toInt();
        // The name is erased before any lookup, so a filled name means that the code was found and
        // belongs to a customer. btnfiltrarClick relies on this.
        edtnome_cliente_->clear();
        if (codigo <= 0) {
            return;
        }
        db::Statement s(dm->Firebird, "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        s.param("CADASTRO") = codigo;
        s.execute();
        if (!s.next()) {
            // An unknown code is dropped without a message here; "Filtrar" reports the missing
            // customer later.
            edtcliente_->clear();
            return;
        }
        const QString nome = s.fieldByName("NOME").asString().trimmed();
        if (s.fieldByName("TIPO_CLIENTE").asString().trimmed() == QLatin1String("2")) {
            edtnome_cliente_->setText(nome);
            return;
        }
        // The query is closed before the message waits for the user. The name was copied out
        // beforehand because the message needs it.
        s.close();
        edtcliente_->clear();
        mostra_mensagem(nome + QStringLiteral(" não está configurado como Cliente. Verifique..."));
    }

    void sbclienteClick() {
        // The person lookup takes its settings from globals: customers are switched on and the
        // other kinds off, and codigo_retorno starts at 0 so that leaving without a choice changes
        // nothing here.
        consulta_clientes = true;
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        texto_retorno = edtnome_cliente_->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        setWindowTitle(kTituloFiltroBoletos);
        if (codigo_retorno > 0) {
            edtcliente_->setText(QString::number(codigo_retorno));
            // Setting the text from code does not emit editingFinished, so the check is called
            // directly. A code picked in the lookup passes the same customer test as a typed one.
            edtclienteExit();
        }
    }

    void btnfiltrarClick() {
        // The choices are gathered in a local filter, so a return on invalid input leaves no
        // half-filled filter with the caller.
        FiltroBoletos f;
        if (cbfiltrar_data_->isChecked()) {
            const auto inicial = ui::leData(edtdata_inicial_->text());
            if (!inicial) {
                mostra_mensagem(QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
                edtdata_inicial_->setFocus();
                return;
            }
            const auto final = ui::leData(edtdata_final_->text());
            if (!final) {
                mostra_mensagem(QStringLiteral("Data Final não Informado ou Inválido. Verifique..."));
                edtdata_final_->setFocus();
                return;
            }
            f.por_data = true;
            f.por_emissao = cbtipo_data_->currentText() == QStringLiteral("Emissão");
            f.inicial = *inicial;
            f.final = *final;
        }
        if (cbfiltrar_cliente_->isChecked()) {
            // Checked again because the button may be triggered before the code field has lost the
            // focus, when the name would still belong to the previous code.
            edtclienteExit();
            if (edtnome_cliente_->text().isEmpty()) {
                mostra_mensagem(QStringLiteral("Cliente não Informado. Preencha o Campo para Continuar..."));
                edtcliente_->setFocus();
                return;
            }
            f.cliente = edtcliente_->text().toInt();
        }
        if (cbfiltrar_numero_lote_->isChecked()) {
            bool ok = false;
            // The leading zero makes an empty field parse as 0, which the range test refuses. "12"
            // becomes "012" and still gives 12, as the base is decimal; "-5" becomes "0-5" and
            // fails to parse, as does a number too large for an int.
            const int lote = (QStringLiteral("0") + edtnumero_lote_->text().trimmed()).toInt(&ok);
            if (!ok || lote <= 0) {
                mostra_mensagem(QStringLiteral("Nº do Lote do Boleto não Informado ou Inválido. Verifique..."));
                edtnumero_lote_->setFocus();
                return;
            }
            f.lote = lote;
        }
        // Reached only when each ticked option is valid. With no box ticked, a default filter is
        // accepted, and escolhe_filtro_boletos tests for that with vazio().
        filtro_ = f;
        accept();
    }

    FiltroBoletos& filtro_;
    QCheckBox *cbfiltrar_data_ = nullptr, *cbfiltrar_cliente_ = nullptr, *cbfiltrar_numero_lote_ = nullptr;
    QComboBox* cbtipo_data_ = nullptr;
    QLineEdit *edtdata_inicial_ = nullptr, *edtdata_final_ = nullptr, *edtcliente_ = nullptr,
              *edtnome_cliente_ = nullptr, *edtnumero_lote_ = nullptr;
    QToolButton* sbcliente_ = nullptr;
};

}  // namespace

// Returns true only for a confirmed filter that holds something, so cancelling and confirming with
// nothing chosen look the same to the caller. After a cancel the filter is empty, which means the
// one in force before the window opened is gone. The global title is put back because the windows
// opened meanwhile may change it.
bool escolhe_filtro_boletos(QWidget* pai, FiltroBoletos& filtro) {
    const QString titulo = titulo_tela_atual;
    Tfrmmov_gerar_lote_boleto_bancario_filtro j(pai, filtro);
    const bool escolheu = j.exec() == QDialog::Accepted;
    titulo_tela_atual = titulo;
    if (!escolheu) {
        filtro = FiltroBoletos{};
    }
    return escolheu && !filtro.vazio();
}

}  // namespace zx::bancario
