/*
 * Issues numbered delivery receipts: the window enters, finds, saves, deletes and prints rows of
 * MOV_COMPROVANTE_ENTREGA. The constructor copies the caller's document from the shared login
 * state into documento_, and novoRegistro turns that copy into the first receipt's customer,
 * description and item lines. Customer codes typed or looked up go through clienteDigitado, valida
 * stops a bad save by throwing Abort, and aposGravar prints what was stored. Printing reads the
 * receipt again by number, asks for the destination and then lays out the page. Lookups answer
 * through globals such as codigo_retorno, which must be reset before the call and read right after
 * it.
 */
#include "finance/receivables/umov_comprovante_entrega.h"

#include "finance/receivables/ucons_comprovante_entrega.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "sales/repasse_titulos.h"

#include <QDate>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include <utility>
#include <vector>

namespace zx::receber {
namespace comprovante_entrega {

const QString kTelaComprovante = QStringLiteral("frmmov_comprovante_entrega");
const QString kTituloComprovante = QStringLiteral("Emissão do Comprovante de Entrega");
const QString kItem = QStringLiteral("Comprovante de Entrega");

// NOME_CLIENTE is no column of the receipt: it comes from the join and feeds the read-only name
// box. The left join still returns the receipt when its customer has no CAD_PESSOA row.
const char* const kSqlComprovante = R"sql(SELECT C.*, CAST(P.NOME AS VARCHAR(80)) AS NOME_CLIENTE
  FROM MOV_COMPROVANTE_ENTREGA C
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = C.CLIENTE
 WHERE C.EMPRESA = :EMPRESA AND C.NUMERO = :NUMERO)sql";

// itens_documento_comprovante reads these columns by position (0 product, 1 description, 2
// quantity, 3 unit), so this list and the coupon's must keep the same order.
const char* const kSqlItensNota =
    R"sql(SELECT PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, UNIDADE_PRODUTO
  FROM MOV_IT_NOTA_VENDA_PRODUTO
 WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO
 ORDER BY SEQ)sql";

// A coupon's number starts again every year: the latest year's coupon of that till is the one.
const char* const kSqlItensCupom =
    R"sql(SELECT PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, UNIDADE_PRODUTO
  FROM MOV_IT_CUPOM_FISCAL
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND NUMERO = :NUMERO
   AND ANO = (SELECT MAX(ANO) FROM MOV_IT_CUPOM_FISCAL
               WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND NUMERO = :NUMERO)
 ORDER BY SEQ)sql";

// The company is an inner join, so a receipt without its company row counts as not found; customer
// and city are left joins and merely print blank. The aliases keep apart columns that exist on
// both sides, such as the customer's and the company's NOME, ENDERECO and ESTADO.
const char* const kSqlImpressao =
    R"sql(SELECT C.NUMERO, C.CLIENTE, C.EMISSAO, C.DESCRICAO, C.OBSERVACAO,
       P.NOME, P.ENDERECO, P.NUMERO_ENDERECO, P.BAIRRO, CI.NOME AS NOME_CIDADE, CI.ESTADO, P.CNPJ_CPF, P.IE_RG,
       P.FONE_01, P.CELULAR, P.CLI_PROXIMIDADE,
       E.NOME AS NOME_EMPRESA, E.ENDERECO AS ENDERECO_EMPRESA, E.NUMERO AS NUMERO_EMPRESA,
       E.NOME_CIDADE AS CIDADE_EMPRESA, E.ESTADO AS ESTADO_EMPRESA, E.CNPJ_CPF AS CNPJ_EMPRESA,
       E.INSCRICAO_ESTADUAL AS IE_EMPRESA
  FROM MOV_COMPROVANTE_ENTREGA C
  JOIN CAD_EMPRESA E ON E.CADASTRO = C.EMPRESA
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = C.CLIENTE
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
 WHERE C.EMPRESA = :EMPRESA AND C.NUMERO = :NUMERO)sql";

// A quantity is whole when it survives the cast to an integer: 12.0 becomes 12, compares equal and
// prints "12", while 2.5 becomes 2, differs and goes out with three decimals. The value must fit a
// long long, since the cast is undefined beyond that.
QString texto_quantidade(double quantidade) {
    // Whole quantities without decimals, others as the invoice shows them.
    return quantidade == static_cast<double>(static_cast<long long>(quantidade))
               ? QString::number(static_cast<long long>(quantidade))
               : ui::formataNumero(quantidade, 3);
}

// Name and customer flag of a person; false when there is none.
bool le_pessoa(int codigo, QString& nome, bool& cliente) {
    db::Statement st(dm->Firebird,
                     "SELECT NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CODIGO");
    st.param("CODIGO") = codigo;
    st.execute();
    const bool achou = st.next();
    // Without a row both outputs keep what the caller put in them, so callers must test the result
    // before using the name or the flag.
    if (achou) {
        nome = st.field(0).asString();
        cliente = st.field(1).asString().trimmed() == QLatin1String("2");
    }
    st.close();
    return achou;
}

// The receipt's page: company, reference, items, customer and the signature.
struct DadosComprovante {
    // Caption and value pairs, printed in vector order. Everything is finished text, so the page
    // can be built after the statement that supplied it is closed.
    std::vector<std::pair<QString, QString>> empresa, referencia, cliente;
    QString numero, observacao, nome_empresa, data_extenso, assinatura;
};

// Lays out three bands: the title with company and reference, the observation, and the closing
// with customer and signature. Positions run down through y, and the first and last bands start at
// height 0 because their height is known only once their blocks are placed.
std::unique_ptr<report::Report> monta_relatorio(const DadosComprovante& d, bool carta) {
    auto r = std::make_unique<report::Report>();
    r->title = kItem;
    r->page = carta ? report::PageSetup::letter() : report::PageSetup::a4();
    const double largura = r->page.contentWidthPx();
    constexpr double kLinha = 18;
    constexpr double kRotulo = 120;
    report::Font normal;
    report::Font negrito;
    negrito.bold = true;
    report::Font titulo;
    titulo.bold = true;
    titulo.pointSize = 14;

    // A block of "caption value" lines.
    const auto bloco = [&](report::Band& b, double topo,
                           const std::vector<std::pair<QString, QString>>& linhas,
                           const QString& prefixo) {
        return forms::linhas_rotuladas(b, topo, linhas, prefixo, kRotulo, largura, kLinha, negrito,
                                       normal);
    };

    report::Band& cab = r->addBand(report::BandKind::Title, QStringLiteral("cabecalho"), 0);
    cab.add(report::Element::label(QStringLiteral("titulo"), {0, 0, largura, 26},
                                   QStringLiteral("COMPROVANTE DE ENTREGA Nº ") + d.numero, titulo,
                                   report::Align::Center));
    // bloco returns the position where its lines end; the next block starts 12 below it, and the
    // last result becomes the height of the band.
    double y = bloco(cab, 40, d.empresa, QStringLiteral("empresa"));
    y = bloco(cab, y + 12, d.referencia, QStringLiteral("referencia"));
    cab.height = y;

    report::Band& obs = r->addBand(report::BandKind::Detail, QStringLiteral("observacao"), kLinha);
    obs.add(report::Element::label(QStringLiteral("rotulo_observacao"), {0, 0, kRotulo, kLinha},
                                   QStringLiteral("Observações....:"), negrito));
    obs.add(report::Element::memo(QStringLiteral("observacao"),
                                  {kRotulo, 0, largura - kRotulo, kLinha}, d.observacao, normal,
                                  true));

    report::Band& fim = r->addBand(report::BandKind::Summary, QStringLiteral("cliente"), 0);
    y = bloco(fim, 12, d.cliente, QStringLiteral("cliente"));
    // From here y steps down by fixed gaps. If the customer block ends at 200, the declaration
    // stands at 230, place and date at 254, the signature line at 324 and the name under it at
    // 328, which gives a band height of 346.
    y += 30;
    fim.add(report::Element::label(QStringLiteral("clareza"), {0, y, largura, kLinha},
                                   QStringLiteral("Para maior clareza firmo o presente"), normal));
    y += kLinha + 6;
    fim.add(report::Element::label(QStringLiteral("local_data"), {0, y, largura, kLinha},
                                   d.nome_empresa + QStringLiteral(", ") + d.data_extenso, normal));
    y += 70;
    // The line spans the middle half of the page, from one quarter to three quarters of the width,
    // so it stays centred on both paper sizes.
    fim.add(report::Element::line(QStringLiteral("linha_assinatura"), {largura / 4, y},
                                  {largura * 3 / 4, y}));
    fim.add(report::Element::label(QStringLiteral("assinatura"), {0, y + 4, largura, kLinha},
                                   d.assinatura, normal, report::Align::Center));
    fim.height = y + 4 + kLinha;
    return r;
}

// Searches the layout tree depth first for the box layout that directly holds the control. Both
// null tests count: a widget item has no nested layout, so the recursion receives null there, and
// a spacer has no widget, so a null control would match it. A control held directly by another
// kind of layout gives null.
QBoxLayout* bloco_do_controle(QLayout* layout, QWidget* controle) {
    for (int i = 0; layout && controle && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == controle) {
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* achado = bloco_do_controle(item->layout(), controle)) {
            return achado;
        }
    }
    return nullptr;
}

}  // namespace comprovante_entrega

using namespace comprovante_entrega;

// Builds the memo text from the sold items of an invoice or a coupon of the current company.
// Another document type, or a number below 1, gives an empty text without touching the database.
QString itens_documento_comprovante(const DocumentoComprovante& documento) {
    const bool nota = documento.tipo == QLatin1String("NF");
    const bool cupom = documento.tipo == QLatin1String("CF");
    if ((!nota && !cupom) || documento.numero < 1) {
        return {};
    }
    db::Statement st(dm->Firebird, nota ? kSqlItensNota : kSqlItensCupom);
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = documento.numero;
    if (nota) {
        // The leading zero turns an empty series into 0 and leaves "1" as 1; a series that is not
        // a number also ends as 0, because toInt answers 0 on failure.
        st.param("SERIE") = (QStringLiteral("0") + documento.serie.trimmed()).toInt();
    } else {
        st.param("CAIXA") = documento.caixa;
    }
    st.execute();
    QString texto;
    while (st.next()) {
        // A null quantity is written as 0. A line comes out as "15 - CIMENTO (3 SC)", with a line
        // break after each item, the last one included.
        const double quantidade = st.field(2).isNull() ? 0.0 : st.field(2).asDouble();
        texto += st.field(0).asString() + QStringLiteral(" - ") + st.field(1).asString().trimmed() +
                 QStringLiteral(" (") + texto_quantidade(quantidade) + QStringLiteral(" ") +
                 st.field(3).asString().trimmed() + QStringLiteral(")\n");
    }
    st.close();
    return texto;
}

// The receipt is read completely before the destination is asked for, so a missing number is
// reported without opening the dialog. The result tells whether the receipt exists, not whether
// paper came out.
bool imprime_comprovante_entrega(int numero, QWidget* pai) {
    DadosComprovante d;
    {
        db::Statement st(dm->Firebird, kSqlImpressao);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        if (!st.next()) {
            st.close();
            mostra_mensagem(kItem + QStringLiteral(" não Informado ou Inexistente. Verifique..."));
            return false;
        }
        // Null columns become empty text and the rest is trimmed. The lambda reads the statement's
        // current row, so it can be used only before st.close().
        const auto t = [&st](const char* coluna) {
            const db::Value& v = st.fieldByName(coluna);
            return v.isNull() ? QString() : v.asString().trimmed();
        };
        // The number is padded with zeros to six digits: 42 prints as "000042". Six is a minimum
        // width, so 1234567 is printed whole.
        d.numero =
            QStringLiteral("%1").arg(st.fieldByName("NUMERO").asInteger(), 6, 10, QLatin1Char('0'));
        d.observacao = t("OBSERVACAO");
        d.nome_empresa = t("NOME_EMPRESA");
        const QDate emissao =
            st.fieldByName("EMISSAO").isNull() ? QDate() : st.fieldByName("EMISSAO").asDate();
        d.data_extenso = formata_data_extenso(emissao);
        d.empresa = {{QStringLiteral("Recebi(emos) da:"), d.nome_empresa},
                     {QStringLiteral("Endereço.......:"),
                      t("ENDERECO_EMPRESA") + QStringLiteral(", ") + t("NUMERO_EMPRESA")},
                     {QStringLiteral("Cidade.........:"),
                      t("CIDADE_EMPRESA") + QStringLiteral(" - ") + t("ESTADO_EMPRESA")},
                     {QStringLiteral("CNPJ...........:"), t("CNPJ_EMPRESA")},
                     {QStringLiteral("Insc. Estadual.:"), t("IE_EMPRESA")}};
        d.referencia = {{QStringLiteral("Referente a....:"), t("DESCRICAO")}};
        d.cliente = {{QStringLiteral("Cliente........:"), t("NOME")},
                     {QStringLiteral("Endereço.......:"),
                      t("ENDERECO") + QStringLiteral(", ") + t("NUMERO_ENDERECO")},
                     {QStringLiteral("Bairro.........:"), t("BAIRRO")},
                     {QStringLiteral("Cidade.........:"),
                      t("NOME_CIDADE") + QStringLiteral(" - ") + t("ESTADO")},
                     {QStringLiteral("CNPJ / CPF.....:"), t("CNPJ_CPF")},
                     {QStringLiteral("Insc. Est. / RG.:"), t("IE_RG")},
                     {QStringLiteral("Fone...........:"), t("FONE_01")},
                     {QStringLiteral("Celular.........:"), t("CELULAR")},
                     {QStringLiteral("Proximidades...:"), t("CLI_PROXIMIDADE")}};
        d.assinatura = t("NOME") + QStringLiteral(" (") + t("CLIENTE") + QStringLiteral(")");
        st.close();
    }
    // cbdos is unchecked as well as disabled; disabling alone would leave a tick that the user
    // could not take away.
    mostra_destino(pai, [](TfrmDestino& destino) {
        destino.cbdos->setChecked(false);
        destino.cbdos->setEnabled(false);
    });
    titulo_tela_atual = pai ? pai->windowTitle() : titulo_tela_atual;
    // The dialog's choice arrives in this shared global, so it is copied at once, before other
    // code can change it.
    const int destino = contador_linhas_impressao;
    // The printer with its set-up first is not offered for this page.
    if (destino != 1 && destino != 2) {
        // Leaving without printing still answers true, because the receipt was found. With false,
        // btnimprimirClick would clear the window.
        return true;
    }
    std::unique_ptr<report::Report> r = monta_relatorio(d, papel_relatorio_codigo == 1);
    report::Job job;
    // The job holds a bare pointer to the report, so r must stay alive until emite_relatorio has
    // returned.
    job.reports = {r.get()};
    forms::emite_relatorio(std::move(job), destino, kItem, pai);
    return true;
}

// Static because the constructor calls it to build the argument of the base class, when no member
// of this window exists yet.
forms::DeclaracaoJanelaMovimento Tfrmmov_comprovante_entrega::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaComprovante;
    d.registro.tabela = "MOV_COMPROVANTE_ENTREGA";
    d.registro.sql_cabecalho = kSqlComprovante;
    d.registro.numero_gerador = true;
    // It always opens on a new receipt: the document number in the login state is the caller's
    // document, or whatever another window left there (the menu clears only the customer).
    d.abre_documento_entregue = false;
    d.titulo = kTituloComprovante;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    // The field names must match the columns of kSqlComprovante. The limit of 80 on DESCRICAO is
    // repeated in preencheDocumento, which writes to the field without passing through the edit;
    // change both together.
    d.cabecalho = {
        ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70).obrigatorio(),
        ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"),
                 "NOME_CLIENTE", 360),
        ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90)
            .comFormato(data)
            .obrigatorio(),
        ui::edit("edtdescricao", QStringLiteral("Descrição"), "DESCRICAO", 500)
            .maiusculas()
            .maximo(80)
            .obrigatorio(),
        ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 500, 160)
            .maiusculas(),
    };
    d.item = kItem;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Comprovante de Entrega não foi Salvo.\n\nDesejas Realmente Sair "
        "da Tela e Desfazer a "
        "Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Comprovante de Entrega foram Alterados.\n\nDesejas "
        "Realmente Sair da Tela e "
        "Desfazer as Alterações ?");
    return d;
}

Tfrmmov_comprovante_entrega::Tfrmmov_comprovante_entrega(QWidget* pai)
    : forms::JanelaMovimento(declara(), pai) {
    setObjectName(kTelaComprovante);
    // With a document's customer the login state names the document the caller prints for;
    // the caller gets its number back on closing.
    numeroChamador_ = numero_documento;
    documento_.cliente = cliente_selecionado;
    documento_.descricao = historico_titulo;
    documento_.tipo = tipo_documento.trimmed();
    documento_.caixa = documento_referencia.trimmed();
    documento_.serie = serie_documento;
    documento_.numero = numero_documento;
    if (documento_.cliente > 0) {
        numero_documento = 0;
    }
    montaTela();
}

Tfrmmov_comprovante_entrega::~Tfrmmov_comprovante_entrega() {
    // Runs for every opening, with or without a document: whatever number this window or its
    // prints left behind, the caller finds the one it had.
    numero_documento = numeroChamador_;
}

void Tfrmmov_comprovante_entrega::montaTela() {
    if (auto* e = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnome_cliente")))) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto* sbnumero = botaoConsulta(QStringLiteral("sbnumero"));
    layoutNumero()->insertWidget(2, sbnumero);
    connect(sbnumero, &QToolButton::clicked, this,
            [this] { executa([this] { sbconsulta_comprovanteClick(); }); });
    auto* sbcliente = botaoConsulta(QStringLiteral("sbcliente"));
    // Under the customer's code, in the block of its label and edit.
    if (QBoxLayout* bloco =
            bloco_do_controle(layoutJanela(), campo(QStringLiteral("edtcliente")))) {
        bloco->addWidget(sbcliente);
    }
    connect(sbcliente, &QToolButton::clicked, this,
            [this] { executa([this] { sbconsulta_clienteClick(); }); });

    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    // The positions depend on each other: once btnexcluir_ is in at 2, the buttons after it move
    // up by one, and position 4 for btnimprimir_ counts it already.
    layoutBotoes()->insertWidget(2, btnexcluir_);
    layoutBotoes()->insertWidget(4, btnimprimir_);
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });
    connect(btnimprimir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnimprimirClick(); }); });

    defineTecla(Qt::Key_F4, [this] {
        QWidget* f = focusWidget();
        if (!f) {
            return;
        }
        if (f->objectName() == QLatin1String("edtnumero")) {
            sbconsulta_comprovanteClick();
        } else if (f->objectName() == QLatin1String("edtcliente")) {
            sbconsulta_clienteClick();
        }
    });
    defineTecla(Qt::Key_F3, [this] {
        QWidget* f = focusWidget();
        if (!f || f->objectName() != QLatin1String("edtcliente")) {
            return;
        }
        cadastra_pessoa_nova(this);
        restaura_tela(dm->Firebird, *this);
    });
    liga_teclas_consulta_movimento(*this);

    // The base's own afterOpen handler is copied into antes and still runs first; replacing it
    // outright would lose it. The direct call to ligaCampos below serves a dataset that is already
    // open.
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        ligaCampos();
    };
    ligaCampos();
}

void Tfrmmov_comprovante_entrega::ligaCampos() {
    db::ClientDataSet& c = cabecalho();
    if (!c.active()) {
        return;
    }
    c.fieldByName("CLIENTE").onSetText = [this](db::Field&, const QString& t) {
        clienteDigitado(t);
    };
}

void Tfrmmov_comprovante_entrega::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    btnexcluir_->setEnabled(permite_excluir_tela);
}

void Tfrmmov_comprovante_entrega::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("EMISSAO").setValue(relogio().date());
    preencheDocumento();
}

// The caller's document fills the first new receipt only; the context goes with it, so the
// next receipt (and the next opening for this document) starts empty. The customer stays in
// the login state: the caller's other prints still need it.
void Tfrmmov_comprovante_entrega::preencheDocumento() {
    // Takes the document and empties the member in one step, before the early return, so a second
    // new receipt finds customer 0 and stays blank.
    const DocumentoComprovante doc = std::exchange(documento_, DocumentoComprovante{});
    if (doc.cliente < 1) {
        return;
    }
    tipo_documento.clear();
    historico_titulo.clear();
    observacao_documento.clear();
    db::ClientDataSet& c = cabecalho();
    QString nome;
    bool cliente = false;
    if (le_pessoa(doc.cliente, nome, cliente)) {
        c.fieldByName("CLIENTE").setValue(doc.cliente);
        c.fieldByName("NOME_CLIENTE").setValue(nome);
    }
    if (!doc.descricao.trimmed().isEmpty()) {
        c.fieldByName("DESCRICAO").setValue(doc.descricao.trimmed().left(80));
    }
    const QString itens = itens_documento_comprovante(doc);
    // The memo is written only when there are items, so for other documents the field is left as
    // the new record had it.
    if (!itens.isEmpty()) {
        c.fieldByName("OBSERVACAO").setValue(itens);
    }
}

void Tfrmmov_comprovante_entrega::clienteDigitado(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    // With the leading zero, "12" gives 12, while an empty box or text that is not a number gives
    // 0. The code is then looked up like any other.
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    QString nome;
    bool cliente = false;
    if (!le_pessoa(codigo, nome, cliente)) {
        // Code and name are cleared together so that a name can't stay beside a code it doesn't
        // belong to. An unknown code clears in silence; a person who is not a customer also gets a
        // message.
        c.fieldByName("CLIENTE").clear();
        c.fieldByName("NOME_CLIENTE").clear();
        return;
    }
    if (!cliente) {
        c.fieldByName("CLIENTE").clear();
        c.fieldByName("NOME_CLIENTE").clear();
        mostra_mensagem(nome + QStringLiteral(" não está configurado como Cliente. Verifique..."));
        return;
    }
    c.fieldByName("CLIENTE").setValue(codigo);
    c.fieldByName("NOME_CLIENTE").setValue(nome);
}

// Checks in screen order and stops at the first field that fails: the message is shown, the box
// gets the focus, and Abort leaves the save.
void Tfrmmov_comprovante_entrega::valida() {
    db::ClientDataSet& c = cabecalho();
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    const db::Field& cliente = c.fieldByName("CLIENTE");
    // A code below 1 is handed on as empty text, so that 0 is refused as not informed just like a
    // null.
    if (verifica_campo_nao_informado(
            cliente.isNull() || cliente.asInteger() < 1 ? QString() : cliente.asString(),
            QStringLiteral("Cliente"))) {
        para("edtcliente");
    }
    const QDate emissao =
        c.fieldByName("EMISSAO").isNull() ? QDate() : c.fieldByName("EMISSAO").asDate();
    if (!emissao.isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    if (verifica_campo_nao_informado(c.fieldByName("DESCRICAO").asString(),
                                     QStringLiteral("Descrição"))) {
        para("edtdescricao");
    }
}

// Only a save the database took gets here (a refused one stops before): the receipt is
// printed under the number it was stored with.
void Tfrmmov_comprovante_entrega::aposGravar() {
    imprime_comprovante_entrega(registro().numero(), this);
}

void Tfrmmov_comprovante_entrega::btnimprimirClick() {
    const int n = registro().numero();
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    // The conditions short-circuit, so printing is tried only for a stored receipt.
    // imprime_comprovante_entrega shows its own message when it finds nothing; the inner test
    // keeps the user from getting a second one. Both failures clear the window.
    if (n < 1 || !gravado || !imprime_comprovante_entrega(n, this)) {
        if (n < 1 || !gravado) {
            mostra_mensagem(kItem + QStringLiteral(" não Informado ou Inexistente. Verifique..."));
        }
        btnlimparClick();
    }
}

void Tfrmmov_comprovante_entrega::btnexcluirClick() {
    exclui_gravado(QStringLiteral("Desejas Realmente Excluir o Comprovante de Entrega de"),
                   "NOME_CLIENTE", kItem);
}

void Tfrmmov_comprovante_entrega::sbconsulta_comprovanteClick() {
    auto* numero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
    // The number typed so far goes to the lookup, and codigo_retorno is zeroed first so that a
    // cancelled lookup is not taken for an earlier choice.
    texto_retorno = numero ? numero->text().trimmed() : QString();
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_comprovante_entrega"), this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    // The key values stand in the order company, number. If the chosen receipt can't be opened,
    // the window goes back to a blank state and keeps no half-loaded one.
    if (registro().abre({db::Value(empresa_atual), db::Value(codigo_retorno)})) {
        mostraGravado();
    } else {
        btnlimparClick();
    }
}

// The customer lookup changes only a receipt being typed by a user who may save.
void Tfrmmov_comprovante_entrega::sbconsulta_clienteClick() {
    if (!emEdicao() || !permite_gravar_tela) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    texto_retorno = c.fieldByName("NOME_CLIENTE").asString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    // The person window is shared by several lookups and takes its kinds from these flags, so the
    // others have to be switched off explicitly.
    consulta_clientes = true;
    consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
        consulta_convenios = false;
    abreTela(QStringLiteral("frmcons_pessoa"), this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    // A dataset that is only browsing must enter edit before its fields are written. The chosen
    // code then takes the same path as a typed one, so the customer check applies to both.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    clienteDigitado(QString::number(codigo_retorno));
    focaCampo(QStringLiteral("edtcliente"));
}

void registra_telas_comprovante_entrega() {
    registerScreen(kTelaComprovante, kTituloComprovante,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_comprovante_entrega>(pai);
                   });
    registra_consulta_comprovante_entrega();
}

}  // namespace zx::receber
