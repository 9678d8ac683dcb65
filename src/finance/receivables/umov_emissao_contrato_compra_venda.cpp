/*
 * Prints a four-page instalment sale contract for one receivable document, from a window where the
 * operator types the seller, an optional guarantor, the receipt number, the date and the goods.
 * The constructor copies the document's key out of global variables, and printing later reads the
 * instalments and the buyer with that key. Printing checks the fields, reads the data, asks for a
 * destination and only then builds the pages, each on its own sheet object that lays text out from
 * top to bottom. Lookups and the destination window answer through shared globals, so these are
 * reset before a lookup opens and read right after the window closes.
 */
#include "finance/receivables/umov_emissao_contrato_compra_venda.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace zx {
namespace {

const QString kTituloContrato = QStringLiteral("Emissão do Contrato de Compra e Venda");
// Serves both as the heading on the first page and as the title of each page's report.
const QString kCabecalhoContrato = QStringLiteral("CONTRATO PARTICULAR DE COMPRA E VENDA COM RESERVA DE DOMINIO");
// Sets the number of rows in the instalment table and also the distance, in list positions,
// between its left and right columns. Changing it moves both together.
constexpr int kLinhasColuna = 9;
// What a place left for the hand looks like.
const QString kEmBranco = QStringLiteral("______________________________");

// Gives the amounts in clause 2.1 and in the instalment table the same two-decimal format.
QString valor(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// The endereco field already holds the whole address, city and state included. The separate cidade
// and estado are needed again on the last page, for the court clause and the place of signature.
struct Vendedora {
    QString nome, endereco, cnpj, cidade, estado;
};

// Filled by position in lePessoa and in btnimprimirClick. All four fields are strings, so a
// changed order would still compile and print the values in the wrong places. Here endereco comes
// before cidade, the reverse of Comprador.
struct Fiador {
    QString nome, endereco, cidade, cnpj;
};

// One row of MOV_CONTAS_RECEBER. A row with entrada set counts in both sums of clause 2.1 but
// stays out of the instalment table.
struct Parcela {
    QString duplicata;
    double valor = 0;
    QDate vencimento;
    bool entrada = false;
};

// Filled by position in leParcelas, so the order of the fields must match the braces there. The
// endereco field holds street and number; the district is kept apart because the contract text
// names it separately.
struct Comprador {
    QString nome, cidade, endereco, bairro, cnpj;
};

// One page of the contract: a form whose single band grows by each paragraph placed on it.
class Folha {
public:
    // Any papel other than 83 gives A4. The page set-up has to come before the width is read,
    // since each wrapped height is measured against that width. The band starts one pixel high and
    // grows with its content.
    explicit Folha(int papel) : relatorio_(std::make_unique<report::Report>()) {
        relatorio_->page = papel == 83 ? report::PageSetup::letter() : report::PageSetup::a4();
        relatorio_->title = kCabecalhoContrato;
        largura_ = relatorio_->page.contentWidthPx();
        banda_ = &relatorio_->addBand(report::BandKind::Detail, QStringLiteral("bndcontrato"), 1);
    }

    // Measures the wrapped text first, then places it as one full-width cell and moves below it. A
    // text 30 px high gets a cell of 32 px, and the next paragraph starts 38 px further down.
    void paragrafo(const QString& texto, bool negrito = false, report::Align alinhamento = report::Align::Left,
                   double tamanho = 9) {
        report::Font f;
        f.pointSize = tamanho;
        f.bold = negrito;
        // The 1e6 is a height no paragraph reaches, so the width alone decides where lines break.
        // The font measured here must be the one given to the cell, or the reserved height would
        // not fit the text.
        const double altura =
            report::designMetrics(f).boundingRect(QRectF(0, 0, largura_, 1e6), Qt::TextWordWrap, texto).height() + 2;
        // The height was measured with wrapping on, so the label has to wrap as well; on a single
        // line the text would run past the width.
        celula(texto, 0, largura_, altura, f, alinhamento).wordWrap = true;
        avanca(altura + 6);
    }
    // Places text at the current height without moving down, so several calls in a row stand side
    // by side on one line. The caller ends the line with avanca.
    report::Element& celula(const QString& texto, double x, double largura, double altura, const report::Font& f,
                            report::Align alinhamento = report::Align::Left) {
        // Taking the element count as a suffix keeps names distinct within the sheet, because
        // elements are only added. Labels and lines share the count, so lbl4 may be followed by
        // lin5.
        report::Element& e = banda_->add(report::Element::label(QStringLiteral("lbl%1").arg(banda_->elements.size()),
                                                                QRectF(x, y_, largura, altura), texto, f, alinhamento));
        // The larger value is kept because cells of one row may differ in height, and a low one
        // must not shrink the band under a taller neighbour.
        banda_->height = std::max(banda_->height, y_ + altura);
        return e;
    }
    // Draws at the current height and takes no space of its own; the caller adds the distance
    // before and after it.
    void linha(double x, double largura) {
        banda_->add(report::Element::line(QStringLiteral("lin%1").arg(banda_->elements.size()), QPointF(x, y_),
                                          QPointF(x + largura, y_)));
    }
    // Moves the writing position and stretches the band with it, so blank space at the foot of a
    // sheet counts in its height too.
    void avanca(double px) {
        y_ += px;
        banda_->height = std::max(banda_->height, y_);
    }
    double largura() const { return largura_; }
    // Hands the finished report to the caller and leaves this sheet without one, so it must be the
    // last call made on a sheet. Each page function ends with it.
    std::unique_ptr<report::Report> relatorio() { return std::move(relatorio_); }

private:
    std::unique_ptr<report::Report> relatorio_;
    // Points into the report owned by relatorio_; the sheet does not own the band.
    report::Band* banda_ = nullptr;
    double largura_ = 0;
    // Distance in pixels from the top of the band to where the next cell or line goes.
    double y_ = 0;
};

// Joins number and text with one space: "1.1" and "A VENDEDORA" give "1.1 A VENDEDORA". Numbers
// are written by hand at each call, so inserting a clause means renumbering the later ones and
// checking the references between them.
QString clausula(const char* numero, const QString& texto) {
    return QString::fromLatin1(numero) + QLatin1Char(' ') + texto;
}

// The window closes itself after a print attempt that passes the field checks, so one window
// serves one contract.
class Tfrmmov_emissao_contrato_compra_venda : public ui::Janela {
public:
    explicit Tfrmmov_emissao_contrato_compra_venda(QWidget* pai)
        : ui::Janela(pai),
          // The document is the one handed over when the window was made, whatever opens later.
          empresa_(empresa_atual),
          caixa_(documento_referencia),
          documento_(tipo_documento),
          cliente_(cliente_selecionado),
          numero_(numero_documento),
          serie_(serie_documento) {
        setObjectName(QStringLiteral("frmmov_emissao_contrato_compra_venda"));
        setWindowTitle(kTituloContrato);
        titulo_tela_atual = windowTitle();
        monta();
        // The product lookup is opened for reading; nothing it returns is taken into this window.
        // The caption and rights are put back afterwards because the other screen may have set its
        // own.
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura();
        });
        verificaAoMostrar({}, [this] { btnlimparClick(); });
    }

private:
    QLineEdit* edit(const char* nome, bool leitura = false) { return edit_nomeado(this, nome, leitura); }
    QToolButton* botaoConsulta(const char* nome, std::function<void()> acao) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        // Without focus on the button, a click leaves the cursor in the field, so the click itself
        // does not trigger the field's editingFinished check before the lookup opens.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [acao] { executa(acao); });
        return b;
    }

    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        edtempresa_ = edit("edtempresa");
        edtnome_empresa_ = edit("edtnome_empresa", true);
        edtfiador_ = edit("edtfiador");
        edtnome_fiador_ = edit("edtnome_fiador", true);
        edtnumero_cupom_fiscal_ = edit("edtnumero_cupom_fiscal");
        edtemissao_ = edit("edtemissao");
        // With this mask an untouched field reads as "//" and not as an empty text, which is why
        // printing tests the date by parsing it.
        edtemissao_->setInputMask(QStringLiteral("99/99/9999;_"));
        edtdescricao_mercadoria_ = edit("edtdescricao_mercadoria");
        g->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Nome da Empresa"), this), 0, 2);
        g->addWidget(edtempresa_, 1, 0);
        g->addWidget(botaoConsulta("sbempresa", [this] { consultaEmpresa(); }), 1, 1);
        g->addWidget(edtnome_empresa_, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Fiador"), this), 2, 0);
        g->addWidget(new QLabel(QStringLiteral("Nome do Fiador"), this), 2, 2);
        g->addWidget(edtfiador_, 3, 0);
        g->addWidget(botaoConsulta("sbfiador", [this] { consultaFiador(); }), 3, 1);
        g->addWidget(edtnome_fiador_, 3, 2);
        g->addWidget(new QLabel(QStringLiteral("Nº Cupom"), this), 4, 0);
        g->addWidget(new QLabel(QStringLiteral("Emissão"), this), 4, 2);
        g->addWidget(edtnumero_cupom_fiscal_, 5, 0);
        g->addWidget(edtemissao_, 5, 2);
        g->addWidget(new QLabel(QStringLiteral("Descrição da Mercadoria"), this), 6, 0, 1, 3);
        g->addWidget(edtdescricao_mercadoria_, 7, 0, 1, 3);
        layout->addLayout(g);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        // These three hold whole numbers. The event filter installed here also supplies the F4 and
        // F3 keys of the two code fields.
        for (QLineEdit* e : {edtempresa_, edtfiador_, edtnumero_cupom_fiscal_}) {
            e->installEventFilter(this);
            mantem_somente_digitos(e);
        }
        // editingFinished comes on Enter or when the field loses focus. Setting or clearing the
        // text from code does not raise it, so saiEmpresa and saiFiador can change their own
        // fields without being called again.
        connect(edtempresa_, &QLineEdit::editingFinished, this, [this] { executa([this] { saiEmpresa(); }); });
        connect(edtfiador_, &QLineEdit::editingFinished, this, [this] { executa([this] { saiFiador(); }); });
    }

    // Returning true consumes the key, so the field never sees it. F4 opens the lookup of the
    // current field, F3 registers a new person from the guarantor field, and what is left goes to
    // the base window.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (alvo == edtempresa_ && k->key() == Qt::Key_F4) {
                executa([this] { consultaEmpresa(); });
                return true;
            }
            if (alvo == edtfiador_ && (k->key() == Qt::Key_F4 || k->key() == Qt::Key_F3)) {
                executa([this, k] { k->key() == Qt::Key_F4 ? consultaFiador() : cadastraFiador(); });
                return true;
            }
            // Keys pressed with a modifier such as Ctrl skip the numeric test, so copy and paste
            // shortcuts still reach the field.
            if ((alvo == edtempresa_ || alvo == edtfiador_ || alvo == edtnumero_cupom_fiscal_) &&
                k->modifiers() == Qt::NoModifier && recusa_tecla_numerica(k)) {
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

    // Back from another window: this one's caption and rights.
    void restaura() { restaura_tela(dm->Firebird, *this); }

    // ---- seller and guarantor

    std::optional<Vendedora> leEmpresa(int codigo) {
        // The outer join keeps a company whose city is not registered; an inner join would report
        // it as not found. An empty result means that no company has this code, and the callers
        // treat that as invalid input.
        db::Statement s(dm->Firebird,
                        "SELECT E.CADASTRO, E.NOME, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, CI.NOME NOME_CIDADE, "
                        "CI.ESTADO, E.CNPJ_CPF FROM CAD_EMPRESA E LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = "
                        "E.CIDADE WHERE E.CADASTRO = :CADASTRO");
        s.param("CADASTRO") = codigo;
        s.execute();
        if (!s.next()) {
            return std::nullopt;
        }
        Vendedora v;
        v.nome = s.fieldByName("NOME").asString();
        v.cidade = s.fieldByName("NOME_CIDADE").asString();
        v.estado = s.fieldByName("ESTADO").asString();
        // Street "Rua A", number "10", district "Centro", city "Campinas" and state "SP" become
        // "Rua A, 10 - Centro - Campinas - SP". The city and state must therefore be read before
        // this line.
        v.endereco = s.fieldByName("ENDERECO").asString() + QStringLiteral(", ") + s.fieldByName("NUMERO").asString() +
                     QStringLiteral(" - ") + s.fieldByName("BAIRRO").asString() + QStringLiteral(" - ") + v.cidade +
                     QStringLiteral(" - ") + v.estado;
        v.cnpj = s.fieldByName("CNPJ_CPF").asString();
        return v;
    }

    // Keeps the client flag next to the contract data, so that a caller can tell an unknown code
    // from a person who exists but is not a client.
    struct Pessoa {
        QString nome;
        bool cliente = false;
        Fiador dados;
    };
    // Finds a person of any kind; whether the person may act as guarantor is left to the callers,
    // which both test the cliente flag.
    std::optional<Pessoa> lePessoa(int codigo) {
        db::Statement s(dm->Firebird,
                        "SELECT P.CADASTRO, P.NOME, P.TIPO_CLIENTE, P.ENDERECO, P.NUMERO_ENDERECO, P.BAIRRO, "
                        "CI.NOME NOME_CIDADE, P.CNPJ_CPF FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON "
                        "CI.CADASTRO = P.CIDADE WHERE P.CADASTRO = :CADASTRO");
        s.param("CADASTRO") = codigo;
        s.execute();
        if (!s.next()) {
            return std::nullopt;
        }
        Pessoa p;
        p.nome = s.fieldByName("NOME").asString();
        p.cliente = s.fieldByName("TIPO_CLIENTE").asString() == QLatin1String("2");
        // The city is left out of the address here, unlike in leEmpresa, because clause 4.7 prints
        // it in a phrase of its own.
        p.dados = {p.nome,
                   s.fieldByName("ENDERECO").asString() + QStringLiteral(", ") +
                       s.fieldByName("NUMERO_ENDERECO").asString() + QStringLiteral(" - ") +
                       s.fieldByName("BAIRRO").asString(),
                   s.fieldByName("NOME_CIDADE").asString(), s.fieldByName("CNPJ_CPF").asString()};
        return p;
    }

    // toInt gives 0 for text that is empty, not a number or too large for an int. Callers thus
    // handle a blank field and a bad one alike: with 0 the receipt number is refused.
    static int codigo(const QLineEdit* e) { return e->text().trimmed().toInt(); }

    // A blank field is looked up as code 0. When nothing is found both fields are emptied, so a
    // name never stays beside a code it does not belong to. No message appears here; printing
    // refuses the missing company later.
    void saiEmpresa() {
        const auto v = leEmpresa(codigo(edtempresa_));
        if (!v) {
            edtempresa_->clear();
            edtnome_empresa_->clear();
            return;
        }
        edtnome_empresa_->setText(v->nome);
    }

    // The name on screen is passed to the lookup through texto_retorno, and the chosen code comes
    // back through codigo_retorno.
    void consultaEmpresa() {
        texto_retorno = edtnome_empresa_->text();
        // Reset first, because a code left by an earlier lookup would otherwise be taken as the
        // choice when the window is closed without one.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_empresa"), this);
        restaura();
        if (codigo_retorno > 0) {
            edtempresa_->setText(QString::number(codigo_retorno));
            // Text set from code raises no editingFinished, so the name has to be loaded by this
            // call.
            saiEmpresa();
        }
    }

    // The guarantor is optional, so a blank field just clears the name. An unknown code is cleared
    // silently, while a person who is not a client is cleared and then named in a message.
    void saiFiador() {
        if (edtfiador_->text().trimmed().isEmpty()) {
            edtnome_fiador_->clear();
            return;
        }
        const auto p = lePessoa(codigo(edtfiador_));
        if (p && p->cliente) {
            edtnome_fiador_->setText(p->nome);
            return;
        }
        edtfiador_->clear();
        edtnome_fiador_->clear();
        if (p) {
            mostra_mensagem(p->nome + QStringLiteral(" não está configurado como Cliente. Verifique..."));
        }
    }

    // The person lookup reads its filter from globals shared with other screens, so all the kinds
    // are set here, not just the client one. The choice still goes through saiFiador, which tests
    // the client flag again.
    void consultaFiador() {
        consulta_clientes = true;
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        texto_retorno = edtnome_fiador_->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        restaura();
        if (codigo_retorno > 0) {
            edtfiador_->setText(QString::number(codigo_retorno));
            saiFiador();
        }
    }

    void cadastraFiador() {
        cadastra_pessoa_nova(this);
        restaura();
    }

    // ---- buttons

    void btnlimparClick() {
        // The texts are cleared before the focus moves. If the guarantor field loses focus at that
        // moment, its check finds it empty and returns without a query or a message.
        for (QLineEdit* e : {edtempresa_, edtnome_empresa_, edtfiador_, edtnome_fiador_, edtnumero_cupom_fiscal_,
                             edtemissao_, edtdescricao_mercadoria_}) {
            e->clear();
        }
        edtempresa_->setFocus();
    }

    // Puts the cursor in the field at fault, shows the message and leaves by exception. As it
    // never returns, the code after each check in btnimprimirClick can rely on the value being
    // there.
    [[noreturn]] static void recusa(QLineEdit* campo, const QString& mensagem) {
        campo->setFocus();
        mostra_mensagem(mensagem);
        throw Abort();
    }

    // Reads the instalments in order of parcela and fills the buyer along the way. With no rows
    // the list is empty and comprador stays as it was passed in, so the caller must test the list
    // before using the buyer.
    std::vector<Parcela> leParcelas(Comprador& comprador) {
        db::Statement s(
            dm->Firebird,
            "SELECT R.NUMERO R_NUMERO, R.PARCELA R_PARCELA, R.VALOR R_VALOR, R.VENCIMENTO R_VENCIMENTO, "
            "R.ENTRADA R_ENTRADA, R.CLIENTE R_CLIENTE, CL.NOME CL_NOME, CL.ENDERECO CL_ENDERECO, "
            "CL.NUMERO_ENDERECO CL_NUMERO_ENDERECO, CL.BAIRRO CL_BAIRRO, CI.NOME CI_NOME, CI.ESTADO CI_ESTADO, "
            "CL.CNPJ_CPF CL_CNPJ_CPF, R.NUMERO_DOCUMENTO R_NUMERO_DOCUMENTO FROM MOV_CONTAS_RECEBER R "
            "LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE "
            "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE "
            "WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO AND R.CLIENTE = :CLIENTE "
            "AND R.NUMERO = :NUMERO AND R.SERIE = :SERIE ORDER BY R.PARCELA");
        // These values are the key copied when the window was made. The company here is that of
        // the document, whereas the seller named in the contract comes from the edtempresa field.
        s.param("EMPRESA") = empresa_;
        s.param("CAIXA") = caixa_;
        s.param("DOCUMENTO") = documento_;
        s.param("CLIENTE") = cliente_;
        s.param("NUMERO") = numero_;
        s.param("SERIE") = serie_.trimmed();
        s.execute();
        std::vector<Parcela> parcelas;
        while (s.next()) {
            // The query fixes a single client, so the buyer's columns repeat on each row and the
            // first one is enough.
            if (parcelas.empty()) {
                comprador = {s.fieldByName("CL_NOME").asString(), s.fieldByName("CI_NOME").asString(),
                             s.fieldByName("CL_ENDERECO").asString() + QStringLiteral(", ") +
                                 s.fieldByName("CL_NUMERO_ENDERECO").asString(),
                             s.fieldByName("CL_BAIRRO").asString(), s.fieldByName("CL_CNPJ_CPF").asString()};
            }
            // Document number "123" and instalment "2" give the label "123 - 2". An R_ENTRADA of
            // "2" marks a down payment.
            parcelas.push_back({s.fieldByName("R_NUMERO_DOCUMENTO").asString() + QStringLiteral(" - ") +
                                    s.fieldByName("R_PARCELA").asString(),
                                s.fieldByName("R_VALOR").asDouble(), s.fieldByName("R_VENCIMENTO").asDate(),
                                s.fieldByName("R_ENTRADA").asString() == QLatin1String("2")});
        }
        return parcelas;
    }

    void btnimprimirClick() {
        // The company is read again from its code instead of relying on the name shown, since the
        // full address and CNPJ are needed too. The checks run in screen order and the first one
        // that fails ends the print.
        const auto vendedora = leEmpresa(codigo(edtempresa_));
        if (!vendedora) {
            recusa(edtempresa_, QStringLiteral("Empresa não Informado. Preencha o Campo para Continuar..."));
        }
        if (codigo(edtnumero_cupom_fiscal_) <= 0) {
            recusa(edtnumero_cupom_fiscal_, QStringLiteral("Nº do Cupom Fiscal não Informado ou Inválido. Verifique..."));
        }
        const auto emissao = ui::leData(edtemissao_->text().trimmed());
        if (!emissao || !emissao->isValid()) {
            recusa(edtemissao_, QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        }
        if (edtdescricao_mercadoria_->text().trimmed().isEmpty()) {
            recusa(edtdescricao_mercadoria_, QStringLiteral("Descrição da Mercadoria não Informado. Verifique..."));
        }
        Comprador comprador;
        const std::vector<Parcela> parcelas = leParcelas(comprador);
        // When the document has no instalments there is nothing to put in the contract, and the
        // window closes without printing.
        if (parcelas.empty()) {
            accept();
            return;
        }
        // Starts as blanks to be filled in by hand. They stay when no guarantor was typed and also
        // when the code does not lead to a client.
        Fiador fiador{kEmBranco, kEmBranco, kEmBranco, kEmBranco};
        if (!edtfiador_->text().trimmed().isEmpty()) {
            if (const auto p = lePessoa(codigo(edtfiador_)); p && p->cliente) {
                fiador = p->dados;
            }
        }
        mostra_destino(this, [](TfrmDestino& d) {
            d.cbdos->setChecked(false);
            d.cbdos->setEnabled(false);
            d.rbVideo->setChecked(true);
        });
        // The destination window may have changed the shared caption, so it is set back to this
        // window's.
        titulo_tela_atual = windowTitle();
        // The destination window leaves its answer in this global. A value of 0 or less prints
        // nothing, yet the window is still closed below. It is copied at once, before the pages
        // are built and issued.
        const int destino = contador_linhas_impressao;
        if (destino > 0) {
            imprime(destino, *vendedora, comprador, parcelas, fiador, *emissao);
        }
        accept();
    }

    // Builds all four pages before the first is issued. The vector owns the reports while the jobs
    // hold plain pointers, so it has to outlive each emite_relatorio call.
    void imprime(int destino, const Vendedora& v, const Comprador& c, const std::vector<Parcela>& parcelas,
                 const Fiador& f, const QDate& emissao) {
        std::vector<std::unique_ptr<report::Report>> paginas;
        paginas.push_back(pagina1(v, c, parcelas, emissao));
        paginas.push_back(pagina2());
        paginas.push_back(pagina3(f));
        paginas.push_back(pagina4(v, emissao));
        // Destination 2 sends the four pages as a single job; any other sends four jobs of one
        // page each.
        if (destino == 2) {
            report::Job job;
            for (const auto& p : paginas) {
                job.reports.push_back(p.get());
            }
            forms::emite_relatorio(std::move(job), destino, kTituloContrato, this);
            return;
        }
        // On screen, and with the printer set-up, page by page.
        for (const auto& p : paginas) {
            report::Job job;
            job.reports = {p.get()};
            forms::emite_relatorio(std::move(job), destino, kTituloContrato, this);
        }
    }

    // Not static like the other page functions, because it reads the goods and the receipt number
    // straight from the screen fields. It therefore has to run before these are cleared.
    std::unique_ptr<report::Report> pagina1(const Vendedora& v, const Comprador& c, const std::vector<Parcela>& parcelas,
                                            const QDate& emissao) {
        Folha f(papel_relatorio_tipo);
        f.paragrafo(kCabecalhoContrato, true, report::Align::Center, 12);
        f.avanca(8);
        f.paragrafo(v.nome + QStringLiteral(", pessoa jurídica de direito privado, com sede em ") + v.endereco +
                    QStringLiteral(", inscrita no CNPJ/MF sob nº ") + v.cnpj +
                    QStringLiteral(", agora denominada VENDEDORA, e ") + c.nome +
                    QStringLiteral(", residente e domiciliado(a) na cidade de ") + c.cidade +
                    QStringLiteral(", na Rua ") + c.endereco + QStringLiteral(", Bairro ") + c.bairro +
                    QStringLiteral(", inscrito(a) no CNPJ/CPF sob nº ") + c.cnpj +
                    QStringLiteral(", simplesmente agora denominado COMPRADOR, têm entre si justo e contratado o "
                                   "que segue:"));
        f.paragrafo(QStringLiteral("1. OBJETO:"), true);
        f.paragrafo(clausula("1.1", QStringLiteral("A VENDEDORA vende ao COMPRADOR ") + edtdescricao_mercadoria_->text().trimmed() +
                                        QStringLiteral(", mercadoria constante do Cupom Fiscal e das Notas Fiscais nº ") +
                                        edtnumero_cupom_fiscal_->text().trimmed() +
                                        QStringLiteral(", emitidos na venda realizada e consistentes em ") +
                                        formata_data_extenso(emissao) + QLatin1Char('.')));
        f.paragrafo(QStringLiteral("2. FORMA DE PAGAMENTO:"), true);
        // Down payments are part of the total. With a down payment of 200 and two instalments of
        // 400, the clause states 1000 in total and 200 on signing, and the table below lists the
        // two of 400.
        double total = 0;
        double entrada = 0;
        for (const Parcela& p : parcelas) {
            total += p.valor;
            if (p.entrada) {
                entrada += p.valor;
            }
        }
        f.paragrafo(clausula("2.1", QStringLiteral("A refereida venda TOTALIZA a quantia de R$ ") +
                                        valor(arredonda_valor(total)) +
                                        QStringLiteral(", da qual o COMPRADOR pagará no  ato  da assinatura do presente "
                                                       "instrumento a importância  de  R$ ") +
                                        valor(arredonda_valor(entrada)) +
                                        QStringLiteral(", e o restante nas parcelas abaixo relacionadas:")));
        tabelaParcelas(f, parcelas);
        f.paragrafo(clausula("2.2", QStringLiteral(
            "Os pagamentos serão efetuados no escritório da VENDEDORA ou por meio dos bancos cobradores por ela "
            "indicados; o não recebimento do aviso de cobrança bancária não exime o COMPRADOR de pagar cada "
            "parcela na data do seu vencimento.")));
        f.paragrafo(clausula("2.3", QStringLiteral(
            "A mercadoria é entregue neste ato ao COMPRADOR, ficando a transferência da sua propriedade "
            "subordinada ao pagamento integral do preço.")));
        f.paragrafo(clausula("2.4", QStringLiteral(
            "O pagamento por depósito bancário somente será admitido quando a VENDEDORA o autorizar por escrito.")));
        f.paragrafo(QStringLiteral("3. DA RESERVA DE DOMÍNIO:"), true);
        f.paragrafo(clausula("3.1", QStringLiteral(
            "A VENDEDORA reserva para si a propriedade da mercadoria descrita na cláusula 1 até que o preço seja "
            "integralmente pago, nos termos do artigo 521 do Código Civil.")));
        return f.relatorio();
    }

    // Instalments other than the down payment, nine to a column, two columns.
    static void tabelaParcelas(Folha& f, const std::vector<Parcela>& parcelas) {
        // The height used is the same for any number of instalments: 15 px of heading, nine rows
        // of 15 and 8 of space, 158 px in all. Clause 2.2 therefore starts at the same distance
        // below the table.
        report::Font negrito;
        negrito.pointSize = 9;
        negrito.bold = true;
        report::Font normal;
        normal.pointSize = 9;
        const double metade = f.largura() / 2;
        const double altura = 15;
        // Each half is split by fractions: label up to 0.4, amount from 0.4 to 0.65 aligned right,
        // date from 0.7. With a half of 350 px the amount ends at 227.5 and the date starts at
        // 245, which keeps them apart.
        for (int coluna = 0; coluna < 2; ++coluna) {
            const double x = coluna * metade;
            f.celula(QStringLiteral("Duplicata"), x, metade * 0.4, altura, negrito);
            f.celula(QStringLiteral("Valor"), x + metade * 0.4, metade * 0.25, altura, negrito, report::Align::Right);
            f.celula(QStringLiteral("Vencimento"), x + metade * 0.7, metade * 0.3, altura, negrito);
        }
        f.avanca(altura);
        // Holds pointers into parcelas, which is not changed while the table is drawn. Filtering
        // first gives the remaining instalments consecutive positions, so a down payment leaves no
        // gap in the table.
        std::vector<const Parcela*> lista;
        for (const Parcela& p : parcelas) {
            if (!p.entrada) {
                lista.push_back(&p);
            }
        }
        // Cells are placed row by row because the sheet only moves downwards, but the list reads
        // down the left column first. Row 0 holds positions 0 and 9, so with 12 instalments the
        // tenth to twelfth fill the first three rows on the right.
        for (int linha = 0; linha < kLinhasColuna; ++linha) {
            for (int coluna = 0; coluna < 2; ++coluna) {
                const std::size_t posicao = static_cast<std::size_t>(coluna * kLinhasColuna + linha);
                // A place without an instalment is skipped, but the row is still advanced below,
                // which keeps the table's height fixed.
                if (posicao >= lista.size()) {
                    continue;
                }
                const Parcela& p = *lista[posicao];
                const double x = coluna * metade;
                f.celula(p.duplicata, x, metade * 0.4, altura, normal);
                f.celula(valor(p.valor), x + metade * 0.4, metade * 0.25, altura, normal, report::Align::Right);
                f.celula(ui::formataData(p.vencimento), x + metade * 0.7, metade * 0.3, altura, normal);
            }
            f.avanca(altura);
        }
        f.avanca(8);
    }

    // Takes nothing from the sale, so its text is the same in each contract. The break between
    // pages is made by hand: clause 3 starts on the first page, goes on here and ends on the
    // third.
    static std::unique_ptr<report::Report> pagina2() {
        Folha f(papel_relatorio_tipo);
        f.paragrafo(clausula("3.2", QStringLiteral(
            "Enquanto não pagar todo o preço, o COMPRADOR poderá defender a posse da mercadoria contra terceiros, "
            "mas não poderá vendê-la, cedê-la, emprestá-la, dá-la em garantia nem onerá-la de qualquer forma.")));
        f.paragrafo(clausula("3.3", QStringLiteral(
            "O COMPRADOR declara ter examinado a mercadoria e recebê-la no estado em que se encontra, nada tendo a "
            "reclamar.")));
        f.paragrafo(clausula("3.4", QStringLiteral(
            "A falta de pagamento de qualquer parcela no seu vencimento importará a rescisão deste contrato, "
            "mediante protesto do título ou interpelação judicial, nos termos do artigo 525 do Código Civil, "
            "podendo a VENDEDORA cobrar as parcelas vencidas e vincendas ou recuperar a posse da mercadoria.")));
        f.paragrafo(clausula("3.5", QStringLiteral(
            "Rescindido o contrato por culpa do COMPRADOR, este pagará à VENDEDORA multa compensatória de 10% "
            "(dez por cento) do preço total da venda.")));
        f.paragrafo(clausula("3.6", QStringLiteral(
            "Sobre o débito em atraso incidirá multa moratória de 2% (dois por cento).")));
        f.paragrafo(clausula("3.7", QStringLiteral(
            "Havendo cobrança judicial ou extrajudicial, o COMPRADOR responderá pelos honorários advocatícios de "
            "20% (vinte por cento) do valor do débito.")));
        f.paragrafo(clausula("3.8", QStringLiteral(
            "As parcelas pagas em atraso serão acrescidas de juros de 1% (um por cento) ao mês.")));
        f.paragrafo(clausula("3.9", QStringLiteral(
            "Os valores em atraso serão corrigidos monetariamente até a data do efetivo pagamento pelo índice "
            "oficial em vigor.")));
        return f.relatorio();
    }

    // Prints the guarantor inside clause 4.7. When the caller passed blanks, the same sentence
    // comes out with underscores to be completed by hand.
    static std::unique_ptr<report::Report> pagina3(const Fiador& fiador) {
        Folha f(papel_relatorio_tipo);
        f.paragrafo(clausula("3.10", QStringLiteral(
            "Quaisquer divergências sobre o estado da mercadoria ou créditos do COMPRADOR serão discutidas em ação "
            "própria, sem prejuízo do cumprimento deste contrato.")));
        f.paragrafo(QStringLiteral("4. DISPOSIÇÕES GERAIS:"), true);
        f.paragrafo(clausula("4.1", QStringLiteral(
            "A VENDEDORA responde pela legitimidade da venda e pela evicção da mercadoria vendida.")));
        f.paragrafo(clausula("4.2", QStringLiteral(
            "O COMPRADOR obriga-se a conservar a mercadoria com zelo e diligência, como fiel depositário, até o "
            "pagamento integral do preço.")));
        f.paragrafo(clausula("4.3", QStringLiteral(
            "Pago integralmente o preço, a propriedade da mercadoria transfere-se ao COMPRADOR, nos termos do "
            "artigo 524 do Código Civil.")));
        f.paragrafo(clausula("4.4", QStringLiteral(
            "Correm por conta do COMPRADOR, desde a entrega, os riscos de perda ou deterioração da mercadoria.")));
        f.paragrafo(clausula("4.5", QStringLiteral(
            "Na falência ou insolvência do COMPRADOR, a VENDEDORA poderá pedir a restituição da mercadoria, nos "
            "termos dos artigos 76 a 79 da Lei de Falências.")));
        f.paragrafo(clausula("4.6", QStringLiteral(
            "Penhorada ou apreendida a mercadoria por terceiros, a VENDEDORA poderá reavê-la por embargos de "
            "terceiro, nos termos do artigo 1.046 do Código de Processo Civil.")));
        f.paragrafo(clausula("4.7", QStringLiteral("Assina também o presente contrato, como fiador e principal pagador, "
                                                   "solidariamente responsável com o COMPRADOR por todas as obrigações "
                                                   "aqui assumidas, ") +
                                        fiador.nome + QStringLiteral(", residente na Rua ") + fiador.endereco +
                                        QStringLiteral(", na cidade de ") + fiador.cidade +
                                        QStringLiteral(", inscrito(a) no CNPJ/CPF sob nº ") + fiador.cnpj +
                                        QStringLiteral(", que renuncia aos benefícios dos artigos 827, 835 a 839 e 828, "
                                                       "inciso II, do Código Civil.")));
        f.paragrafo(clausula("4.8", QStringLiteral(
            "A fiança vigorará até o pagamento integral do preço e subsistirá ainda que sobrevenha a morte de "
            "qualquer das partes, obrigando herdeiros e sucessores, nos termos dos artigos 835 e 278 do Código "
            "Civil.")));
        return f.relatorio();
    }

    // Holds the closing clauses and the places to sign. The seller's city and state serve twice,
    // as the elected court and as the place before the date.
    static std::unique_ptr<report::Report> pagina4(const Vendedora& v, const QDate& emissao) {
        Folha f(papel_relatorio_tipo);
        const QString lugar = v.cidade + QStringLiteral(" - ") + v.estado;
        f.paragrafo(clausula("4.9", QStringLiteral("Fica eleito o foro da comarca de ") + lugar +
                                        QStringLiteral(" para dirimir as questões oriundas deste contrato, com "
                                                       "renúncia de qualquer outro, por mais privilegiado que seja.")));
        f.paragrafo(clausula("4.10", QStringLiteral(
            "O atraso de 15 (quinze) dias ou mais no pagamento de qualquer parcela autoriza a VENDEDORA a inscrever "
            "o nome do COMPRADOR e do(s) fiador(es) no Serviço de Proteção ao Crédito - SPC, nos termos do artigo "
            "43, § 2º, da Lei 8.078/90.")));
        f.paragrafo(QStringLiteral(
            "E, por estarem assim justos e contratados, assinam o presente instrumento em 2 (duas) vias de igual "
            "teor e forma, na presença das testemunhas abaixo."));
        f.avanca(10);
        f.paragrafo(lugar + QStringLiteral(", ") + formata_data_extenso(emissao) + QLatin1Char('.'), false,
                    report::Align::Right);
        // Leaves 30 px for the signature, draws the line and centres the caption under it. On a
        // width of 700 px the line runs from 140 to 560, so its middle is also the middle of the
        // full-width caption.
        const auto assinatura = [&f](const QString& legenda) {
            f.avanca(30);
            f.linha(f.largura() * 0.2, f.largura() * 0.6);
            f.avanca(2);
            f.paragrafo(legenda, false, report::Align::Center);
        };
        assinatura(v.nome);
        assinatura(QStringLiteral("FIEL DEPOSITÁRIO"));
        assinatura(QStringLiteral("COMPRADORA"));
        f.avanca(10);
        f.paragrafo(QStringLiteral("Fiadores:"), true);
        // Two blank guarantor places are printed whether or not one was chosen on screen; the name
        // typed there appears in clause 4.7 alone.
        for (int i = 0; i < 2; ++i) {
            f.avanca(20);
            f.paragrafo(QStringLiteral("Nome.: ") + kEmBranco + QStringLiteral("   CPF..: ") + kEmBranco);
        }
        f.paragrafo(QStringLiteral("Obs: Se o(a) fiador(a) for casado(a), obrigatória a assinatura da esposa(o)"));
        f.avanca(10);
        f.paragrafo(QStringLiteral("Testemunhas:"), true);
        for (int i = 0; i < 2; ++i) {
            f.avanca(20);
            f.paragrafo(QStringLiteral("Nome.: ") + kEmBranco + QStringLiteral("   CPF..: ") + kEmBranco);
        }
        return f.relatorio();
    }

    // These six are the key used by leParcelas. Being const, they keep the document fixed for the
    // life of the window even when another screen changes the globals they were copied from.
    const int empresa_;
    const QString caixa_;
    const QString documento_;
    const int cliente_;
    const int numero_;
    const QString serie_;
    QLineEdit* edtempresa_ = nullptr;
    QLineEdit* edtnome_empresa_ = nullptr;
    QLineEdit* edtfiador_ = nullptr;
    QLineEdit* edtnome_fiador_ = nullptr;
    QLineEdit* edtnumero_cupom_fiscal_ = nullptr;
    QLineEdit* edtemissao_ = nullptr;
    QLineEdit* edtdescricao_mercadoria_ = nullptr;
};

}  // namespace

// The window is constructed inside the callback, and its constructor reads the document's globals,
// so whoever opens this screen must set them beforehand.
void registra_tela_emissao_contrato_compra_venda() {
    registerScreen(QStringLiteral("frmmov_emissao_contrato_compra_venda"), kTituloContrato,
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_emissao_contrato_compra_venda>(pai); });
}

}  // namespace zx
