// The workshop order as a DAV on paper: the opening layout (company, order, customer, vehicle,
// the request and the problem, signature lines) and the closing layout (the same with the items
// and the totals). Previewed to print, or the closing layout written as
// Ordem_Servico_<number>.pdf into the server's temporary folder for the e-mail.

#include "biblioteca_relatorios/ambiente.h"
#include "biblioteca_relatorios/pagina_lista.h"
#include "biblioteca_relatorios/protege.h"
#include "common/pasta_temporaria_servidor.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QDir>

#include <utility>
#include <vector>

namespace zx::biblioteca::ordem_servico {
namespace {

using namespace report;

using pagina::kNegrito;
using pagina::kNormal;
using pagina::kTitulo;

const Font kAviso{QStringLiteral("Arial"), 8, true};

// Both layouts share the heading, the three blocks, the two free texts and the signatures.
// Fechamento adds the insurer's lines, the items, the remark and the totals.
enum class Layout { Abertura, Fechamento };

// Null and blank both come out as an empty string, so the callers need a single isEmpty() test to
// tell that a field has nothing to show.
QString valor(const db::Value& v) {
    return v.isNull() ? QString() : v.asString().trimmed();
}

QString moeda(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// The date rules: without it nothing is shown, even when a time is stored. A date without a time
// prints alone, with no trailing space.
QString data_hora(const db::Value& data, const db::Value& hora) {
    if (data.isNull()) {
        return {};
    }
    const QString h = valor(hora);
    return ui::formataData(data.asDate()) + (h.isEmpty() ? QString() : QStringLiteral(" ") + h);
}

// "a - b" without a dangling dash when a part is missing.
QString junta(const QString& a, const QString& b,
              const QString& separador = QStringLiteral(" - ")) {
    // The separator may carry a label, as in "123   IE/RG: 456", which then disappears together
    // with the missing second part. Calls nest: an address without a number still joins its
    // district cleanly.
    if (a.isEmpty()) {
        return b;
    }
    return b.isEmpty() ? a : a + separador + b;
}

// A null or zero code means that none was chosen, so the name stands alone. Code 15 with the name
// Ana gives "15 - Ana", and a code whose record is not found gives just "15".
QString codigo_nome(const db::Value& codigo, const db::Value& nome) {
    return codigo.isNull() || codigo.asInteger() == 0 ? valor(nome)
                                                      : junta(valor(codigo), valor(nome));
}

// Order 123 becomes "0000000123"; the title, the heading and the list of other versions all use
// this form.
QString dez_digitos(int numero) {
    return completa_zeros_esquerda(QString::number(numero), 10);
}

// The heading's texts, already joined into printable lines by le_empresa. They all stay empty when
// the company has no record, and the report is still laid out.
struct Empresa {
    QString nome, cnpj, ie, endereco, cidade, fone, email;
    bool codigo_barra = false;  // items show the barcode in place of the product code
};

// What le_ordem read, ready for monta: the pairs and the free texts are finished strings, while
// the amounts stay numbers until the totals are laid out.
struct Ordem {
    int numero = 0;
    QString tipo;
    // Label/value pairs of each block, in the order they print.
    std::vector<std::pair<QString, QString>> ordem, cliente, veiculo;
    QString solicitacao, detalhamento, observacao;
    // A null amount in the database is kept as 0 and prints as zero, not as a blank.
    double frete = 0, despesa = 0, desconto = 0, produtos = 0, servicos = 0, total = 0;
    QString seguradora, franquia;  // filled only for the insurer types
};

Empresa le_empresa(Ambiente& a) {
    db::Statement st(
        a.banco,
        R"sql(SELECT E.NOME, E.CNPJ_CPF, E.INSCRICAO_ESTADUAL, E.ENDERECO, E.NUMERO, E.BAIRRO,
  COALESCE(C.NOME, E.NOME_CIDADE) NOME_CIDADE, E.ESTADO, E.CEP, E.FONE_01, E.EMAIL, E.USA_REFERENCIA_COMPRA_VENDA,
  E.TIPO_CODIGO_BARRAS
FROM CAD_EMPRESA E LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = E.CIDADE WHERE E.CADASTRO = :EMPRESA)sql");
    st.param("EMPRESA") = a.empresa;
    st.execute();
    Empresa e;
    if (!st.next()) {
        return e;
    }
    e.nome = valor(st.fieldByName("NOME"));
    e.cnpj = valor(st.fieldByName("CNPJ_CPF"));
    e.ie = valor(st.fieldByName("INSCRICAO_ESTADUAL"));
    // Gives "Rua A, 12 - Centro": the inner call joins street and number, the outer one adds the
    // district.
    e.endereco = junta(junta(valor(st.fieldByName("ENDERECO")), valor(st.fieldByName("NUMERO")),
                             QStringLiteral(", ")),
                       valor(st.fieldByName("BAIRRO")));
    e.cidade = junta(junta(valor(st.fieldByName("NOME_CIDADE")), valor(st.fieldByName("ESTADO")),
                           QStringLiteral("/")),
                     valor(st.fieldByName("CEP")), QStringLiteral("  CEP: "));
    e.fone = valor(st.fieldByName("FONE_01"));
    e.email = valor(st.fieldByName("EMAIL"));
    const QString tipo = valor(st.fieldByName("TIPO_CODIGO_BARRAS"));
    // Any one of the three settings is enough. The flag reaches le_itens, which picks the value of
    // the code column by it, so the company has to be read before the items.
    e.codigo_barra = valor(st.fieldByName("USA_REFERENCIA_COMPRA_VENDA")) == QLatin1String("2") ||
                     tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade");
    return e;
}

// The other versions of the same job, each with ten digits.
QString outras_versoes(Ambiente& a, int numero, const db::Value& original) {
    // An order that names no original has no sibling versions, and the query is spared.
    if (original.isNull()) {
        return {};
    }
    // Versions are found by sharing the same original number within the company; the order being
    // printed is left out by its own number. The result reads like "0000000012,0000000015", or is
    // empty when there is no sibling.
    db::Statement st(a.banco, R"sql(SELECT NUMERO FROM MOV_ORDEM_SERVICO
WHERE EMPRESA = :EMPRESA AND NUMERO_ORDEM_SERVICO_ORIGINAL = :ORIGINAL AND NUMERO <> :NUMERO ORDER BY NUMERO)sql");
    st.param("EMPRESA") = a.empresa;
    st.param("ORIGINAL") = original.asInteger();
    st.param("NUMERO") = numero;
    st.execute();
    QStringList numeros;
    while (st.next()) {
        numeros << dez_digitos(st.field(0).asInteger());
    }
    return numeros.join(QLatin1Char(','));
}

bool le_ordem(Ambiente& a, int numero, Ordem& o) {
    // The joins are outer ones, so an order without customer, vehicle, attendant or insurer still
    // returns its row, with those names null. Vehicles, models and brands are matched by company
    // as well as by code, people and cities by code alone. The city's registered name is preferred
    // to the one typed in the customer's record.
    db::Statement st(
        a.banco,
        R"sql(SELECT O.NUMERO, O.DESCRICAO, O.CLIENTE, O.NOME_SOLICITANTE, O.ATENDENTE, O.EMISSAO,
  O.HORA_EMISSAO_ORDEM_SERVICO, O.PREVISAO_ENTREGA, O.HORA_ENTREGA, O.PRIORIDADE, O.STATUS, O.VEICULO, O.PRISMA,
  O.KM_ATUAL_VEICULO, O.DETALHAMENTO_PROBLEMA, O.VALOR_FRETE, O.VALOR_DESPESA, O.VALOR_DESCONTO, O.TOTAL_PRODUTO,
  O.TOTAL_SERVICO, O.TOTAL_ORDEM_SERVICO, O.OBSERVACAO, O.NUMERO_CUPOM_FISCAL, O.TIPO_ORDEM_SERVICO_MECANICA,
  O.SEGURADORA, O.VALOR_FRANQUIA, O.NUMERO_ORDEM_SERVICO_ORIGINAL,
  C.NOME NOME_CLIENTE, C.CNPJ_CPF, C.IE_RG, C.ENDERECO, C.NUMERO NUMERO_ENDERECO, C.BAIRRO,
  COALESCE(CC.NOME, C.NOME_CIDADE) NOME_CIDADE, C.ESTADO,
  C.CEP, C.FONE_01, C.CELULAR, C.EMAIL, A.NOME NOME_ATENDENTE, V.DESCRICAO DESCRICAO_VEICULO, V.PLACA,
  V.ANO_FABRICACAO, V.ANO_MODELO, V.COR, V.NUMERO_RENAVAN, M.DESCRICAO DESCRICAO_MODELO, B.DESCRICAO DESCRICAO_MARCA,
  S.NOME NOME_SEGURADORA
FROM MOV_ORDEM_SERVICO O
LEFT OUTER JOIN CAD_PESSOA C ON C.CADASTRO = O.CLIENTE
LEFT OUTER JOIN CAD_CIDADE CC ON CC.CADASTRO = C.CIDADE
LEFT OUTER JOIN CAD_PESSOA A ON A.CADASTRO = O.ATENDENTE
LEFT OUTER JOIN CAD_VEICULO V ON V.EMPRESA = O.EMPRESA AND V.CADASTRO = O.VEICULO
LEFT OUTER JOIN CAD_MODELO_VEICULO M ON M.EMPRESA = V.EMPRESA AND M.CADASTRO = V.MODELO_VEICULO
LEFT OUTER JOIN CAD_MARCA_VEICULO B ON B.EMPRESA = M.EMPRESA AND B.CADASTRO = M.MARCA_VEICULO
LEFT OUTER JOIN CAD_PESSOA S ON S.CADASTRO = O.SEGURADORA
WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = a.empresa;
    st.param("NUMERO") = numero;
    st.execute();
    // `o` is untouched when the order does not exist; the caller stops on false before laying
    // anything out.
    if (!st.next()) {
        return false;
    }
    // These two helpers turn a null column into an empty text or into 0, so the assignments below
    // need no null checks of their own.
    const auto f = [&st](const char* campo) { return valor(st.fieldByName(campo)); };
    const auto n = [&st](const char* campo) {
        const db::Value& v = st.fieldByName(campo);
        return v.isNull() ? 0.0 : v.asDouble();
    };
    o.numero = numero;
    o.tipo = f("TIPO_ORDEM_SERVICO_MECANICA");
    // The order of the list is the printing order. A pair with an empty value stays in the list,
    // and its label prints with a blank beside it.
    o.ordem = {
        {QStringLiteral("Emissão:"),
         data_hora(st.fieldByName("EMISSAO"), st.fieldByName("HORA_EMISSAO_ORDEM_SERVICO"))},
        {QStringLiteral("Previsão de Entrega:"),
         data_hora(st.fieldByName("PREVISAO_ENTREGA"), st.fieldByName("HORA_ENTREGA"))},
        {QStringLiteral("Prioridade:"), f("PRIORIDADE")},
        {QStringLiteral("Situação:"), f("STATUS")},
        {QStringLiteral("Tipo:"), o.tipo},
        {QStringLiteral("Atendente:"),
         codigo_nome(st.fieldByName("ATENDENTE"), st.fieldByName("NOME_ATENDENTE"))},
        {QStringLiteral("Solicitante:"), f("NOME_SOLICITANTE")},
    };
    // The column may hold "0" as well as null or blank for an order without a fiscal document; in
    // each case the line is left out altogether.
    if (const QString cupom = f("NUMERO_CUPOM_FISCAL");
        !cupom.isEmpty() && cupom != QLatin1String("0")) {
        o.ordem.emplace_back(QStringLiteral("Nº Doc. Fiscal:"), cupom);
    }
    // This runs a query through a Statement of its own, in the middle of reading: the fields below
    // still come from the row on which `st` stands.
    if (const QString versoes =
            outras_versoes(a, numero, st.fieldByName("NUMERO_ORDEM_SERVICO_ORIGINAL"));
        !versoes.isEmpty()) {
        o.ordem.emplace_back(QStringLiteral("DAV-OS Anterior:"), versoes);
    }
    o.cliente = {
        {QStringLiteral("Cliente:"),
         codigo_nome(st.fieldByName("CLIENTE"), st.fieldByName("NOME_CLIENTE"))},
        {QStringLiteral("CNPJ/CPF:"),
         junta(f("CNPJ_CPF"), f("IE_RG"), QStringLiteral("   IE/RG: "))},
        {QStringLiteral("Endereço:"),
         junta(junta(f("ENDERECO"), f("NUMERO_ENDERECO"), QStringLiteral(", ")), f("BAIRRO"))},
        {QStringLiteral("Cidade:"),
         junta(junta(f("NOME_CIDADE"), f("ESTADO")), f("CEP"), QStringLiteral("   CEP: "))},
        {QStringLiteral("Fone:"),
         junta(f("FONE_01"), f("CELULAR"), QStringLiteral("   Celular: "))},
        {QStringLiteral("E-mail:"), f("EMAIL")},
    };
    // Both years share one line, as in "2019/2020"; when just one of them is known it prints
    // without the slash.
    const QString ano_fabricacao = f("ANO_FABRICACAO"), ano_modelo = f("ANO_MODELO");
    o.veiculo = {
        {QStringLiteral("Veículo:"),
         codigo_nome(st.fieldByName("VEICULO"), st.fieldByName("DESCRICAO_VEICULO"))},
        {QStringLiteral("Placa:"), f("PLACA")},
        {QStringLiteral("Marca:"), f("DESCRICAO_MARCA")},
        {QStringLiteral("Modelo:"), f("DESCRICAO_MODELO")},
        {QStringLiteral("Ano Fab./Mod.:"), junta(ano_fabricacao, ano_modelo, QStringLiteral("/"))},
        {QStringLiteral("Cor:"), f("COR")},
        {QStringLiteral("KM Atual:"), f("KM_ATUAL_VEICULO")},
        {QStringLiteral("Prisma:"), f("PRISMA")},
        {QStringLiteral("Renavan:"), f("NUMERO_RENAVAN")},
    };
    o.solicitacao = f("DESCRICAO");
    o.detalhamento = f("DETALHAMENTO_PROBLEMA");
    o.observacao = f("OBSERVACAO");
    o.frete = n("VALOR_FRETE");
    o.despesa = n("VALOR_DESPESA");
    o.desconto = n("VALOR_DESCONTO");
    o.produtos = n("TOTAL_PRODUTO");
    o.servicos = n("TOTAL_SERVICO");
    o.total = n("TOTAL_ORDEM_SERVICO");
    // For other types both texts stay empty even if the order has an insurer recorded, and monta
    // takes an empty text as the sign to print no such line. The deductible is filled for
    // "Seguradora Franquia" alone, so a null amount there prints as zero.
    if (o.tipo == QLatin1String("Seguradora Total") ||
        o.tipo == QLatin1String("Seguradora Franquia")) {
        o.seguradora = codigo_nome(st.fieldByName("SEGURADORA"), st.fieldByName("NOME_SEGURADORA"));
        if (o.tipo == QLatin1String("Seguradora Franquia")) {
            o.franquia = moeda(n("VALOR_FRANQUIA"));
        }
    }
    return true;
}

// The names and their order are a contract with two places: le_itens appends its values in this
// sequence, and the columns in monta refer to these names. A new field has to be added in all of
// them.
const QStringList kCamposItem = {QStringLiteral("CODIGO"),  QStringLiteral("DESCRICAO"),
                                 QStringLiteral("UNIDADE"), QStringLiteral("QUANTIDADE"),
                                 QStringLiteral("VALOR"),   QStringLiteral("DESCONTO"),
                                 QStringLiteral("TOTAL")};

// Every item, the cancelled ones marked and left out of the quantity only.
double le_itens(Ambiente& a, int numero, bool codigo_barra, MemoryRowSource& linhas) {
    db::Statement st(
        a.banco, R"sql(SELECT PRODUTO, CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE,
  VALOR_ORIGINAL, PERCENTUAL_DESCONTO, TOTAL, ITEM_CANCELADO
FROM MOV_IT_ORDEM_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ)sql");
    st.param("EMPRESA") = a.empresa;
    st.param("NUMERO") = numero;
    st.execute();
    // Summed here because the order's record, as read above, has no total quantity. With an active
    // item of 2 and a cancelled one of 3 the result is 2, though both rows are listed.
    double quantidade = 0;
    const auto n = [&st](const char* campo) {
        const db::Value& v = st.fieldByName(campo);
        return v.isNull() ? 0.0 : v.asDouble();
    };
    while (st.next()) {
        // Exactly "Sim" marks a cancelled item; null, blank or another text counts as active.
        const bool cancelado = valor(st.fieldByName("ITEM_CANCELADO")) == QLatin1String("Sim");
        if (!cancelado) {
            quantidade += n("QUANTIDADE");
        }
        // Seven values in the sequence of kCamposItem. The last four go in as numbers, not as
        // text, so that the masks of the report's columns format them.
        linhas.append({codigo_barra ? valor(st.fieldByName("CODIGO_BARRA"))
                                    : valor(st.fieldByName("PRODUTO")),
                       (cancelado ? QStringLiteral("<<CANCELADO>>  ") : QString()) +
                           valor(st.fieldByName("DESCRICAO_PRODUTO")),
                       valor(st.fieldByName("UNIDADE_PRODUTO")), n("QUANTIDADE"),
                       n("VALOR_ORIGINAL"), n("PERCENTUAL_DESCONTO"), n("TOTAL")});
    }
    return quantidade;
}

// A block of label/value pairs under its heading, two to a line, a long value on a line of its
// own; the band's height.
double bloco(Band& b, const QString& prefixo, double y, double w, const QString& titulo,
             const std::vector<std::pair<QString, QString>>& pares) {
    // The prefix goes into each element's name, which keeps the names of the three blocks apart,
    // since each block numbers its pairs from 0.
    b.add(Element::label(prefixo + QStringLiteral("_titulo"), {0, y, w, 16}, titulo, kNegrito));
    b.add(Element::line(prefixo + QStringLiteral("_regua"), {0, y + 16}, {w, y + 16}));
    // Three short pairs with `y` = 4 on entry: the first two share the line at 24, the third takes
    // the left half at 39, and the result is 39 + 15 + 6 = 60.
    y += 20;
    const double meio = w / 2;
    bool segunda = false;
    for (std::size_t i = 0; i < pares.size(); ++i) {
        // The limit counts characters, not the drawn width: 40 still go into half a line, 41 take
        // the whole line.
        const bool inteira = pares[i].second.size() > 40;
        // The left half is already taken by the pair before, so a long value moves down first;
        // otherwise it would be drawn across that pair's line. The right half stays blank.
        if (inteira && segunda) {
            y += 15;
            segunda = false;
        }
        const double x = segunda ? meio : 0;
        b.add(pagina::texto(prefixo + QStringLiteral("_l%1").arg(i), x, y, 130, pares[i].first,
                            kNegrito));
        // The value starts 132 px after its label and gives up 136, so it ends 4 px before the
        // middle of the page, or before the right edge when it has the whole line.
        b.add(pagina::texto(prefixo + QStringLiteral("_v%1").arg(i), x + 132, y,
                            (inteira ? w : meio) - 136, pares[i].second));
        if (inteira || segunda) {
            y += 15;
            segunda = false;
        } else {
            segunda = true;
        }
    }
    // `y` moves on only when a line is complete, so a last pair alone in the left half still needs
    // its 15 px added. The other 6 px part the block from the next band.
    return (segunda ? y + 15 : y) + 6;
}

// Bands are added from top to bottom of the page, and several of them are of the same kind, so
// moving an addBand call moves that part of the printout. `r` keeps a pointer to `itens` in the
// closing layout, so the rows must live until the report has been output.
void monta(Report& r, const Empresa& e, const Ordem& o, Layout layout, MemoryRowSource& itens,
           double quantidade) {
    r.title = QStringLiteral("Ordem de Serviço Nº ") + dez_digitos(o.numero);
    r.page = PageSetup::a4();
    // The opening layout has no row source and a closing order may have no items; the page has to
    // come out in both cases.
    r.printWhenEmpty = true;
    // Read after the page is set to A4, because the positions below are all measured from this
    // width.
    const double w = r.page.contentWidthPx();

    Band& topo = r.addBand(BandKind::Title, QStringLiteral("empresa"), 96);
    topo.add(Element::box(QStringLiteral("moldura"), {0, 0, w, 90}));
    // The left column ends at 6 + (w - 240) = w - 234, 4 px short of the right column, which
    // starts at w - 230.
    topo.add(pagina::texto(QStringLiteral("nome_empresa"), 6, 4, w - 240, e.nome, kTitulo));
    topo.add(pagina::texto(QStringLiteral("endereco_empresa"), 6, 22, w - 240, e.endereco));
    topo.add(pagina::texto(QStringLiteral("cidade_empresa"), 6, 36, w - 240, e.cidade));
    topo.add(
        pagina::texto(QStringLiteral("cnpj_empresa"), 6, 50, w - 240,
                      junta(QStringLiteral("CNPJ: ") + e.cnpj, e.ie, QStringLiteral("   IE: "))));
    // "Fone: " is added only to a number that exists. With the prefix always there, junta would
    // never see an empty first part, and a company without a phone would show a bare label before
    // its e-mail.
    topo.add(pagina::texto(QStringLiteral("fone_empresa"), 6, 64, w - 240,
                           junta(e.fone.isEmpty() ? QString() : QStringLiteral("Fone: ") + e.fone,
                                 e.email, QStringLiteral("   "))));
    topo.add(Element::label(QStringLiteral("titulo"), {w - 230, 4, 224, 18},
                            layout == Layout::Abertura
                                ? QStringLiteral("ABERTURA DA ORDEM DE SERVIÇO")
                                : QStringLiteral("FECHAMENTO DA ORDEM DE SERVIÇO"),
                            kNegrito, Align::Right));
    topo.add(Element::label(QStringLiteral("numero"), {w - 230, 24, 224, 20},
                            QStringLiteral("Nº ") + dez_digitos(o.numero), kTitulo, Align::Right));
    topo.add(Element::label(QStringLiteral("dav"), {w - 230, 50, 224, 14},
                            QStringLiteral("DOCUMENTO AUXILIAR DE VENDA"), kAviso, Align::Right));
    topo.add(Element::label(QStringLiteral("nao_fiscal"), {w - 230, 64, 224, 14},
                            QStringLiteral("NÃO É DOCUMENTO FISCAL"), kAviso, Align::Right));

    Band& aviso = r.addBand(BandKind::Title, QStringLiteral("aviso"), 20);
    aviso.add(Element::label(
        QStringLiteral("aviso"), {0, 2, w, 14},
        QStringLiteral(
            "NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA. NÃO COMPROVA PAGAMENTO"),
        kAviso, Align::Center));

    // A copy, because `o` is const and the insurer's lines belong to the closing layout alone; the
    // opening prints the order's pairs as they were read.
    std::vector<std::pair<QString, QString>> dados = o.ordem;
    if (layout == Layout::Fechamento && !o.seguradora.isEmpty()) {
        dados.emplace_back(QStringLiteral("Seguradora:"), o.seguradora);
        if (!o.franquia.isEmpty()) {
            dados.emplace_back(QStringLiteral("Valor Franquia:"), o.franquia);
        }
    }
    // The table points to the vectors instead of copying them, so `dados` must be complete before
    // this point and stay alive through the loop. The titles have accents and are decoded as
    // UTF-8, whereas the plain ASCII names serve as band names and element prefixes.
    const struct {
        const char* nome;
        const char* titulo;
        const std::vector<std::pair<QString, QString>>* pares;
    } blocos[] = {{"ordem", "INFORMAÇÕES DA ORDEM DE SERVIÇO", &dados},
                  {"cliente", "INFORMAÇÕES DO CLIENTE", &o.cliente},
                  {"veiculo", "INFORMAÇÕES DO VEÍCULO", &o.veiculo}};
    for (const auto& b : blocos) {
        // The height is known only once the pairs are placed, since each long value takes a line
        // of its own. The band therefore starts at 0 and receives the height that bloco returns.
        Band& banda = r.addBand(BandKind::Title, QLatin1String(b.nome), 0);
        banda.height =
            bloco(banda, QLatin1String(b.nome), 4, w, QString::fromUtf8(b.titulo), *b.pares);
    }

    // This band and the next are added even when their text is blank, so the headings are always
    // on the page; the remark further down is dropped when empty.
    Band& solicitacao = r.addBand(BandKind::Title, QStringLiteral("solicitacao"), 44);
    solicitacao.add(Element::label(QStringLiteral("t_solicitacao"), {0, 4, w, 16},
                                   QStringLiteral("SOLICITAÇÃO"), kNegrito));
    solicitacao.add(Element::line(QStringLiteral("r_solicitacao"), {0, 20}, {w, 20}));
    solicitacao.add(
        Element::memo(QStringLiteral("solicitacao"), {0, 24, w, 16}, o.solicitacao, kNormal));
    Band& problema = r.addBand(BandKind::Title, QStringLiteral("problema"), 48);
    problema.add(Element::label(QStringLiteral("t_problema"), {0, 8, w, 16},
                                QStringLiteral("DETALHAMENTO DO PROBLEMA"), kNegrito));
    problema.add(Element::line(QStringLiteral("r_problema"), {0, 24}, {w, 24}));
    problema.add(
        Element::memo(QStringLiteral("problema"), {0, 28, w, 16}, o.detalhamento, kNormal));

    if (layout == Layout::Fechamento) {
        // Only the closing layout has a source and a detail band. The report does not own the
        // rows: `itens` belongs to the caller, imprime, which declares it outside the report.
        r.source = &itens;
        Band& cabecalho = r.addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 40);
        cabecalho.add(Element::label(QStringLiteral("t_itens"), {0, 6, w, 16},
                                     QStringLiteral("PRODUTOS/SERVIÇOS"), kNegrito));
        cabecalho.add(Element::line(QStringLiteral("r_itens"), {0, 38}, {w, 38}));
        Band& item = r.addBand(BandKind::Detail, QStringLiteral("item"), 15);
        // Each column starts a few pixels after the one before ends: the code runs from 0 to 95
        // and the description starts at 100. The last one takes what is left of the page, from 613
        // to `w`. A changed width means shifting the columns to its right.
        pagina::poe_colunas(cabecalho, item, 23,
                            {{"Código", "CODIGO", 0, 95, Align::Left, ""},
                             {"Descrição", "DESCRICAO", 100, 270, Align::Left, ""},
                             {"Un", "UNIDADE", 372, 28, Align::Left, ""},
                             {"Quantidade", "QUANTIDADE", 402, 70, Align::Right, ",0.000"},
                             {"Valor", "VALOR", 474, 80, Align::Right, ",0.00"},
                             {"% Desc.", "DESCONTO", 556, 55, Align::Right, ",0.00"},
                             {"Total", "TOTAL", 613, w - 613, Align::Right, ",0.00"}});

        if (!o.observacao.isEmpty()) {
            Band& obs = r.addBand(BandKind::Summary, QStringLiteral("observacao"), 44);
            obs.add(Element::label(QStringLiteral("t_observacao"), {0, 4, w, 16},
                                   QStringLiteral("OBSERVAÇÃO"), kNegrito));
            obs.add(
                Element::memo(QStringLiteral("observacao"), {0, 24, w, 16}, o.observacao, kNormal));
        }
    }

    // The totals and the signatures in one band: a page break never parts them.
    Band& fim = r.addBand(BandKind::Summary, QStringLiteral("fim"), 0);
    // Holds the bottom of the totals. It stays 0 in the opening layout, where the signatures move
    // up to the top of the band.
    double y = 0;
    if (layout == Layout::Fechamento) {
        fim.add(Element::line(QStringLiteral("r_totais"), {0, 2}, {w, 2}));
        fim.add(Element::label(QStringLiteral("t_totais"), {0, 6, w, 16}, QStringLiteral("TOTAIS"),
                               kNegrito));
        // The quantity comes from the items read, without the cancelled ones. The amounts are
        // those stored in the order and are not added up again from the items, so the two may
        // follow different rules.
        const std::pair<QString, QString> linhas[] = {
            {QStringLiteral("Quantidade:"),
             ui::formataNumero(quantidade, QStringLiteral(",0.000"))},
            {QStringLiteral("Total Produtos:"), moeda(o.produtos)},
            {QStringLiteral("Total Serviços:"), moeda(o.servicos)},
            {QStringLiteral("Valor Frete:"), moeda(o.frete)},
            {QStringLiteral("Valor Despesas:"), moeda(o.despesa)},
            {QStringLiteral("Valor Desconto:"), moeda(o.desconto)},
            {QStringLiteral("Total Geral:"), moeda(o.total)},
        };
        y = 24;
        int i = 0;
        for (const auto& [rotulo, quanto] : linhas) {
            // The index of the last line, printed in bold; it has to change along with the list if
            // a line is added or removed.
            const bool geral = i == 6;
            // The labels end at w - 300 + 180 = w - 120, which leaves 5 px before the amounts, and
            // these end at the right edge.
            fim.add(pagina::texto(QStringLiteral("l_total%1").arg(i), w - 300, y, 180, rotulo,
                                  kNegrito, Align::Right));
            fim.add(pagina::texto(QStringLiteral("v_total%1").arg(i), w - 115, y, 115, quanto,
                                  geral ? kNegrito : kNormal, Align::Right));
            y += 15;
            ++i;
        }
    }
    const double meio = w / 2;
    // The 70 px above the line are the room to sign. In the closing layout `y` is 24 + 7 x 15 =
    // 129, so the line falls at 199; in the opening one it falls at 70.
    const double linha = y + 70;
    // Each signature has half the page less 20 px on both sides, so the two lines stay 40 px apart
    // in the middle.
    fim.add(Element::line(QStringLiteral("assinatura_cliente"), {20, linha}, {meio - 20, linha}));
    fim.add(Element::label(QStringLiteral("l_assinatura_cliente"), {20, linha + 2, meio - 40, 14},
                           QStringLiteral("Assinatura do Cliente"), kNormal, Align::Center));
    fim.add(Element::line(QStringLiteral("assinatura_responsavel"), {meio + 20, linha},
                          {w - 20, linha}));
    fim.add(Element::label(QStringLiteral("l_assinatura_responsavel"),
                           {meio + 20, linha + 2, meio - 40, 14},
                           QStringLiteral("Assinatura do Responsável"), kNormal, Align::Center));
    fim.add(Element::label(QStringLiteral("vedada"), {0, linha + 24, w, 14},
                           QStringLiteral("É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO"), kAviso,
                           Align::Center));
    // The last text ends at linha + 24 + 14 = linha + 38, so 40 leaves 2 px to spare: 239 px for
    // the closing band and 110 px for the opening one. Anything added below needs this number
    // raised.
    fim.height = linha + 40;
}

}  // namespace

// opcao "0" the opening layout, "1" the closing one, both previewed; "2" the closing layout as
// Ordem_Servico_<numero>.pdf in the server's temporary folder. An unknown order or option
// prints nothing.
void imprime(const QString& opcao, int empresa, int numero) {
    // Any option but "0" selects the closing layout here; the test that follows turns the unknown
    // ones away before the database is used.
    const Layout layout = opcao == QLatin1String("0") ? Layout::Abertura : Layout::Fechamento;
    if (opcao != QLatin1String("0") && opcao != QLatin1String("1") && opcao != QLatin1String("2")) {
        return;
    }
    auto a = abre(empresa);
    Ordem o;
    // Read first, so that an unknown order ends here without reading the company or the items.
    if (!le_ordem(*a, numero, o)) {
        return;
    }
    const Empresa e = le_empresa(*a);
    // Declared before the report that will point to it, so it is destroyed after it. In the
    // opening layout it stays without rows, and the quantity of 0 passed along is not printed.
    MemoryRowSource itens(kCamposItem);
    const double quantidade =
        layout == Layout::Fechamento ? le_itens(*a, numero, e.codigo_barra, itens) : 0.0;
    Report r;
    monta(r, e, o, layout, itens, quantidade);
    if (opcao == QLatin1String("2")) {
        const QString pasta = pasta_temporaria_local();
        if (pasta.isEmpty()) {
            return;  // the folder is out of this machine's reach: the mailer says so
        }
        PdfInfo info;
        info.title = r.title;
        info.creator = QStringLiteral("Zentorix");
        // The name carries the plain number, unlike the title inside: order 45 is written as
        // Ordem_Servico_45.pdf with the title ending in 0000000045. Code that looks for the file
        // has to build the name in the same way.
        writePdf(Job{{&r}, {}},
                 QDir(pasta)
                     .filePath(QStringLiteral("Ordem_Servico_%1.pdf").arg(numero)),
                 info);
        // The file is the whole result of option "2"; without this return the preview would open
        // as well.
        return;
    }
    emite(r, Saida::Visualizacao, *a, r.title);
}

}  // namespace zx::biblioteca::ordem_servico

// The entry point for callers outside the library, with C types in its signature. It returns
// nothing, so a caller cannot tell from the call whether an order was printed.
ZX_EXPORTA void imprime_ordem_servico_oficina_mecanica(const char* opcao, int empresa, int numero,
                                                       int /*usuario*/) {
    zx::biblioteca::protege([&] {
        // A null option becomes an empty text, since QString::fromUtf8 on its own would give a
        // null string; neither matches "0", "1" or "2", so nothing is printed. The text is read as
        // UTF-8.
        zx::biblioteca::ordem_servico::imprime(QString::fromUtf8(opcao ? opcao : ""), empresa,
                                               numero);
    });
}
