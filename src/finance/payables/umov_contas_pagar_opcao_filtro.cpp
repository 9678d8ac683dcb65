/*
 * Collects filter choices for payable titles on a form and turns them into one expression, left in
 * the shared `filtro_relatorio`. The form starts blank; as a supplier code is entered or picked
 * from a search window, it is checked against CAD_PESSOA and the name is shown beside it.
 * Filtering validates the document number and the value first, then joins the conditions of the
 * filled fields with AND, stores the text and accepts the dialog. Other screens are reached
 * through global variables set before the call and read after it, so the order of those
 * assignments matters.
 */
#include "finance/payables/umov_contas_pagar_opcao_filtro.h"

#include "finance/receivables/umov_contas_receber_filtro.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace zx::pagar {
namespace {

const QString kTituloOpcaoFiltro = QStringLiteral("Opção de Filtro das Contas a Pagar...");

class Tfrmmov_contas_pagar_opcao_filtro : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar_opcao_filtro(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_contas_pagar_opcao_filtro"));
        setWindowTitle(kTituloOpcaoFiltro);
        // A shared title that another screen may replace, which is why the methods that open one
        // set it again on return.
        titulo_tela_atual = windowTitle();
        montaTela();
        defineTecla(Qt::Key_F12, [this] { filtra(); });
        // F4 and F3 act only while the supplier code has the focus. The search button and the name
        // field refuse focus, so clicking either leaves it in the code field.
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtfornecedor_) {
                consultaFornecedor();
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtfornecedor_) {
                cadastroFornecedor();
            }
        });
        verificaAoMostrar({}, [this] { limpa(); });
    }

private:
    QLineEdit* campo(const char* nome, QWidget* pai) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    }
    QLineEdit* data(const char* nome, QWidget* pai) {
        QLineEdit* e = campo(nome, pai);
        // With this mask an empty field still reads as "//", so a test for empty text can't tell
        // whether a date was typed; dataDe relies on parsing instead.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setFixedWidth(90);
        return e;
    }
    QCheckBox* caixa(const char* nome, const QString& legenda, QWidget* pai) {
        auto* c = new QCheckBox(legenda, pai);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    }

    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        auto* grupo = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        grupo->setObjectName(QStringLiteral("gbopcoes_filtro"));
        auto* g = new QGridLayout(grupo);
        // The position in `fixas_` is also the grid row of the box: 0 supplier, 1 issue, 2 due
        // date, 3 number, 4 value. A change of order here must be followed in the addWidget calls
        // below.
        fixas_ = {caixa("chkfornecedor", QStringLiteral("Fornecedor"), grupo),
                  caixa("chkdata_emissao", QStringLiteral("Data da Emissão"), grupo),
                  caixa("chkdata_vencimento", QStringLiteral("Data de Vencimento"), grupo),
                  caixa("chknumero_documento", QStringLiteral("Número Documento"), grupo),
                  caixa("chkvalor_parcela", QStringLiteral("Valor da Parcela"), grupo)};
        // These boxes work as captions: limpa ticks them, the user can't change them, and filtra
        // goes by what the fields contain.
        for (QCheckBox* c : fixas_) {
            c->setEnabled(false);
        }
        // Nine digits at most, so the largest code typed is 999999999, which fits an int; toInt in
        // mostraFornecedor and filtra can't overflow on it.
        edtfornecedor_ = campo("edtfornecedor", grupo);
        // Only digits reach the code; anything else is dropped.
        edtfornecedor_->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtfornecedor_));
        edtnome_fornecedor_ = campo("edtnome_fornecedor", grupo);
        edtnome_fornecedor_->setReadOnly(true);
        edtnome_fornecedor_->setFocusPolicy(Qt::NoFocus);
        auto* consulta = new QToolButton(grupo);
        consulta->setObjectName(QStringLiteral("btnconsulta_fornecedor"));
        consulta->setText(QStringLiteral("Consulta"));
        consulta->setFocusPolicy(Qt::NoFocus);
        connect(consulta, &QToolButton::clicked, this, [this] { executa([this] { consultaFornecedor(); }); });
        // Qt emits editingFinished on Enter and again when the focus leaves, so one entry may
        // arrive here twice; saiFornecedor skips the repeat.
        connect(edtfornecedor_, &QLineEdit::editingFinished, this, [this] { executa([this] { saiFornecedor(); }); });
        g->addWidget(fixas_[0], 0, 0);
        g->addWidget(edtfornecedor_, 0, 1);
        g->addWidget(consulta, 0, 2);
        g->addWidget(edtnome_fornecedor_, 0, 3, 1, 3);
        edtemissao_inicial_ = data("edtdata_emissao_inicial", grupo);
        edtemissao_final_ = data("edtdata_emissao_final", grupo);
        g->addWidget(fixas_[1], 1, 0);
        g->addWidget(edtemissao_inicial_, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("à"), grupo), 1, 2);
        g->addWidget(edtemissao_final_, 1, 3);
        edtvencimento_inicial_ = data("edtdata_vencimento_inicial", grupo);
        edtvencimento_final_ = data("edtdata_vencimento_final", grupo);
        g->addWidget(fixas_[2], 2, 0);
        g->addWidget(edtvencimento_inicial_, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("à"), grupo), 2, 2);
        g->addWidget(edtvencimento_final_, 2, 3);
        edtnumero_ = campo("edtnumero_documento", grupo);
        g->addWidget(fixas_[3], 3, 0);
        g->addWidget(edtnumero_, 3, 1);
        edtvalor_ = campo("edtvalor_parcela", grupo);
        g->addWidget(fixas_[4], 4, 0);
        g->addWidget(edtvalor_, 4, 1);
        chkprovisao_ = caixa("chkprovisao", QStringLiteral("Provisão"), grupo);
        g->addWidget(chkprovisao_, 5, 0);
        layout->addWidget(grupo);

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltrar", QStringLiteral("Filtrar (F12)"), [this] { filtra(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
    }

    void limpa() {
        // Emptied before anything is typed, so leaving with "Sair" after this reset gives the
        // caller a blank filter instead of an earlier one.
        filtro_relatorio.clear();
        // `ultimoLido_` keeps its value here. Typing the same code after a reset still looks it
        // up, because saiFornecedor also requires a name on the form before it skips.
        for (QLineEdit* e : {edtfornecedor_, edtnome_fornecedor_, edtemissao_inicial_, edtemissao_final_,
                             edtvencimento_inicial_, edtvencimento_final_, edtnumero_, edtvalor_}) {
            e->clear();
        }
        for (QCheckBox* c : fixas_) {
            c->setChecked(true);
        }
        chkprovisao_->setChecked(false);
        edtfornecedor_->setFocus();
    }

    // The person of the code typed or chosen: a supplier shows its name, anyone else is refused.
    void mostraFornecedor(bool avisa) {
        // Empty text becomes 0 and goes through the same query.
        const int codigo = edtfornecedor_->text().trimmed().toInt();
        db::Statement s(dm->Firebird, "SELECT CADASTRO, NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        s.param("CADASTRO") = codigo;
        s.execute();
        // A code without a person empties both fields with no message, even when `avisa` is true;
        // the warning is kept for people who exist but aren't suppliers.
        if (!s.next()) {
            edtfornecedor_->clear();
            edtnome_fornecedor_->clear();
            return;
        }
        const QString nome = s.fieldByName("NOME").asString();
        if (s.fieldByName("TIPO_FORNECEDOR").asString() != QLatin1String("2")) {
            edtfornecedor_->clear();
            edtnome_fornecedor_->clear();
            if (avisa) {
                mostra_mensagem(nome + QStringLiteral(" não está configurado como Fornecedor. Verifique..."));
            }
            return;
        }
        // Writing the stored code back drops leading zeros: "0015" is read as 15 and shown as
        // "15".
        edtfornecedor_->setText(s.fieldByName("CADASTRO").asString());
        edtnome_fornecedor_->setText(nome);
    }

    void saiFornecedor() {
        // Skips the query when the text is the one last looked up and its name is still on the
        // form.
        if (edtfornecedor_->text() == ultimoLido_ && !edtnome_fornecedor_->text().isEmpty()) {
            return;
        }
        ultimoLido_ = edtfornecedor_->text();
        mostraFornecedor(true);
        // Taken again because mostraFornecedor may have rewritten or emptied the field. After
        // "0015" has become "15", keeping the typed text would cause another query at the next
        // exit.
        ultimoLido_ = edtfornecedor_->text();
    }

    void consultaFornecedor() {
        // The search window takes no arguments: these flags ask it for suppliers only, and the
        // other kinds are switched off in case an earlier search left one on.
        consulta_fornecedores = true;
        consulta_clientes = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        texto_retorno = edtnome_fornecedor_->text();
        // Zeroed first, so that a positive value afterwards means a choice made in this search and
        // not a code left by an earlier one.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno > 0) {
            edtfornecedor_->setText(QString::number(codigo_retorno));
            // Called without the warning: a person who isn't a supplier is refused by emptying the
            // fields. The text is then recorded, so leaving the field doesn't repeat the query.
            mostraFornecedor(false);
            ultimoLido_ = edtfornecedor_->text();
        }
    }

    void cadastroFornecedor() {
        // Clears the selection and the mode flags before the registration screen opens. The
        // previous `fornecedor_selecionado` isn't restored here, so a caller that needs it must
        // keep its own copy.
        cliente_selecionado = fornecedor_selecionado = 0;
        cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
        abreTela(QStringLiteral("frmcad_pessoa"), this);
        titulo_tela_atual = windowTitle();
        // Loads the privileges under this window's own name again, as the screen just closed may
        // have loaded others into the shared state.
        carrega_privilegio_tela(dm->Firebird, objectName());
    }

    // An empty, unfinished or impossible date comes back as nullopt, which faixa treats as not
    // given; no message is shown.
    static std::optional<QDate> dataDe(const QLineEdit* e) {
        const auto d = ui::leData(e->text().trimmed());
        if (!d || !d->isValid()) {
            return std::nullopt;
        }
        return d;
    }

    // Puts AND only between conditions: "FORNECEDOR = 15" and then "NUMERO = 7" give "FORNECEDOR =
    // 15 AND NUMERO = 7". No brackets are added, so a condition containing OR would need its own.
    static void junta(QString& filtro, const QString& condicao) {
        if (!filtro.isEmpty()) {
            filtro += QStringLiteral(" AND ");
        }
        filtro += condicao;
    }

    // Both dates give a range that includes its two ends, and the initial date alone means that
    // exact day. A final date alone adds nothing, since the initial one decides whether there is a
    // condition. The order of the dates isn't checked: an initial date after the final one gives a
    // range no row can meet.
    static void faixa(QString& filtro, const char* coluna, const std::optional<QDate>& inicial,
                      const std::optional<QDate>& final_) {
        if (!inicial) {
            return;
        }
        const QString c = QLatin1String(coluna);
        if (final_) {
            junta(filtro, c + QStringLiteral(" >= '") + ui::formataData(*inicial) + QStringLiteral("' AND ") + c +
                              QStringLiteral(" <= '") + ui::formataData(*final_) + u'\'');
        } else {
            junta(filtro, c + QStringLiteral(" = '") + ui::formataData(*inicial) + u'\'');
        }
    }

    // The expression from parsed values only: no typed text reaches it as it was typed.
    void filtra() {
        const QString numero = edtnumero_->text().trimmed();
        bool numeroOk = true;
        const qlonglong n = numero.toLongLong(&numeroOk);
        // The empty case is tested first because toLongLong reports failure on empty text. The
        // search for non-digits refuses forms the conversion accepts, such as "+5", and a number
        // too large for 64 bits fails through `numeroOk`.
        if (!numero.isEmpty() && (!numeroOk || n < 0 || numero.contains(QRegularExpression(QStringLiteral("\\D"))))) {
            mostra_mensagem(QStringLiteral("Número Documento Inválido. Informe somente números. Verifique..."));
            edtnumero_->setFocus();
            // Leaving by exception before the end keeps `filtro_relatorio` as it was and skips
            // accept, so the user can correct the field.
            throw Abort();
        }
        const QString textoValor = edtvalor_->text().trimmed();
        // Empty text counts as 0.0, which adds no condition further down; nullopt is left to mean
        // text that isn't a number.
        const std::optional<double> valor = textoValor.isEmpty() ? std::optional<double>(0.0) : ui::leNumero(textoValor);
        if (!valor) {
            mostra_mensagem(QStringLiteral("Valor da Parcela Inválido. Verifique..."));
            edtvalor_->setFocus();
            throw Abort();
        }
        QString filtro;
        const int fornecedor = edtfornecedor_->text().trimmed().toInt();
        if (fornecedor > 0) {
            junta(filtro, QStringLiteral("FORNECEDOR = ") + QString::number(fornecedor));
        }
        faixa(filtro, "EMISSAO", dataDe(edtemissao_inicial_), dataDe(edtemissao_final_));
        faixa(filtro, "VENCIMENTO", dataDe(edtvencimento_inicial_), dataDe(edtvencimento_final_));
        if (!numero.isEmpty()) {
            // Uses the parsed number, so "007" becomes "NUMERO = 7".
            junta(filtro, QStringLiteral("NUMERO = ") + QString::number(n));
        }
        // Zero and negative values add no condition. 1234.5 gives "VALOR = 1234.50".
        if (*valor > 0) {
            // Written with a point on every workstation, as the filter reads numbers.
            junta(filtro, QStringLiteral("VALOR = ") + QString::number(*valor, 'f', 2));
        }
        // Ticked, it keeps only rows with PROVISAO '2'; unticked, it adds nothing, so rows pass
        // whatever their PROVISAO. This text brings its own spaces and AND, so it doesn't go
        // through junta.
        if (chkprovisao_->isChecked()) {
            filtro += filtro.isEmpty() ? QStringLiteral(" PROVISAO = '2' ") : QStringLiteral(" AND  PROVISAO = '2' ");
        }
        filtro_relatorio = filtro;
        accept();
    }

    std::array<QCheckBox*, 5> fixas_{};
    QCheckBox* chkprovisao_ = nullptr;
    QLineEdit *edtfornecedor_ = nullptr, *edtnome_fornecedor_ = nullptr, *edtemissao_inicial_ = nullptr,
              *edtemissao_final_ = nullptr, *edtvencimento_inicial_ = nullptr, *edtvencimento_final_ = nullptr,
              *edtnumero_ = nullptr, *edtvalor_ = nullptr;
    // Code text as it stood after the last lookup, compared by saiFornecedor to avoid repeating
    // the query.
    QString ultimoLido_;
};

}  // namespace

// Makes both filters available by screen name, so it has to run before either is opened. The
// period filter is the one the receivables provide, registered here under the payables' name and
// title.
void registra_filtros_contas_pagar() {
    registerScreen(QStringLiteral("frmmov_contas_pagar_opcao_filtro"), kTituloOpcaoFiltro,
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_contas_pagar_opcao_filtro>(pai); });
    registra_filtro_periodo_titulos(QStringLiteral("frmmov_contas_pagar_filtro"),
                                    QStringLiteral("Filtro das Contas a Pagar do Fornecedor"));
}

}  // namespace zx::pagar
