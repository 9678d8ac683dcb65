// The debit-notice letters: the program hands the company, a filter text over the titles (R)
// and their customers (CL) and the order word. Only the numbers and dates of the program's own
// form of that text are read out of it and bound as parameters; any other text is refused and
// nothing is read. One letter (a page of its own) per customer: the company's heading, the
// customer's address, the open titles with or without their balances, a closing text and the
// signature line, shown in the preview to print or save.

#include "biblioteca_relatorios/protege.h"
#include "biblioteca_relatorios/ambiente.h"
#include "biblioteca_relatorios/pagina_lista.h"

#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QDate>
#include <QRegularExpression>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zx::biblioteca {
namespace carta {
namespace {

using namespace report;

const Font kCartaTexto{QStringLiteral("Arial"), 10};
const Font kCartaNegrito{QStringLiteral("Arial"), 10, true};
const Font kCartaEmpresa{QStringLiteral("Arial"), 14, true};
const Font kCartaTitulo{QStringLiteral("Arial"), 13, true, false, true};

// imprime_cartas throws this one text for every refusal: a filter that is not in the expected
// form, a date that does not exist, a company below 1 or a filter written for another company.
const QString kFiltroCartaInvalido =
    QStringLiteral("Filtro da Carta de Aviso de Débito inválido. Verifique...");

// What the program's filter text says, as numbers and dates.
struct FiltroCartaAviso {
    // Only compared with the caller's company. The query binds the company held by the Ambiente,
    // not this number.
    int empresa = 0;
    QDate de, ate;
    // An empty optional means the filter text had no such clause, and le_titulos_carta then leaves
    // the condition out of its query. The two customer numbers are the ends of a range, in the
    // order they were written.
    std::optional<std::pair<int, int>> clientes;
    std::optional<int> cidade;
};

// Matches the whole text against one fixed form and returns its captures as typed values, or
// nullopt. For example, company 3 with '01/02/2024' AND '29/02/2024' gives empresa 3, de
// 2024-02-01 and ate 2024-02-29, with both optionals empty.
std::optional<FiltroCartaAviso> le_filtro_carta(const QString& filtro) {
    // The blanks count: two of them stand before each AND that follows the first condition.
    // Numbers are limited to nine digits, so the largest, 999999999, still fits an int and toInt
    // cannot overflow. The customer clause must come before the city clause. The expression is
    // static so that it is compiled only once.
    static const QRegularExpression forma(QStringLiteral(
        "^ WHERE R\\.EMPRESA = (\\d{1,9})  AND R\\.SALDO > 0  AND "
        "CL\\.CLI_NAO_IMPRIMIR_CARTA_DEBITO = '1'"
        "  AND R\\.VENCIMENTO BETWEEN '(\\d{2})/(\\d{2})/(\\d{4})' AND '(\\d{2})/(\\d{2})/(\\d{4})'"
        "(?:  AND R\\.CLIENTE BETWEEN (\\d{1,9}) AND (\\d{1,9}))?"
        "(?:  AND CL\\.CIDADE = (\\d{1,9}))?$"));
    const QRegularExpressionMatch m = forma.match(filtro);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const auto n = [&m](int i) { return m.captured(i).toInt(); };
    FiltroCartaAviso f;
    f.empresa = n(1);
    // The text has day, month, year, while QDate takes year, month, day, hence the reversed group
    // numbers.
    f.de = QDate(n(4), n(2), n(3));
    f.ate = QDate(n(7), n(5), n(6));
    // The form checks only the number of digits, so 31/02/2024 gets this far. QDate makes an
    // invalid date of it and the filter is refused.
    if (!f.de.isValid() || !f.ate.isValid()) {
        return std::nullopt;
    }
    // An optional clause that did not take part has a captured length of 0, and one that did has
    // at least one digit. Testing the length keeps a written 0 apart from an absent clause. Group
    // 9 belongs to the same clause, so it is present whenever group 8 is.
    if (m.capturedLength(8) > 0) {
        f.clientes = std::make_pair(n(8), n(9));
    }
    if (m.capturedLength(10) > 0) {
        f.cidade = n(10);
    }
    return f;
}

struct EmpresaCarta {
    QString endereco;  // street, number, district, postcode and city in one line
    QString fone;
};

// Reads the parts of the heading that abre does not load. When the company has no row the result
// keeps its empty strings, and monta_carta leaves out the address and telephone pieces.
EmpresaCarta le_empresa_carta(Ambiente& a) {
    db::Statement st(a.banco,
                     R"sql(SELECT ENDERECO, NUMERO, BAIRRO, CEP, NOME_CIDADE, ESTADO, FONE_01
FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA)sql");
    st.param("EMPRESA") = a.empresa;
    st.execute();
    EmpresaCarta e;
    if (!st.next()) {
        return e;
    }
    // Collecting the non-empty parts and joining them at the end avoids stray separators. A full
    // address reads "Rua A, 10 - Centro - 13000-000 - Campinas/SP"; without a district it is "Rua
    // A, 10 - 13000-000 - Campinas/SP".
    QStringList partes;
    const QString rua = st.fieldByName("ENDERECO").asString().trimmed();
    if (!rua.isEmpty()) {
        // The number is used only behind a street, and a null number leaves the street alone,
        // without a comma.
        partes << (st.fieldByName("NUMERO").isNull()
                       ? rua
                       : rua + QStringLiteral(", ") + st.fieldByName("NUMERO").asString());
    }
    for (const char* c : {"BAIRRO", "CEP"}) {
        const QString v = st.fieldByName(c).asString().trimmed();
        if (!v.isEmpty()) {
            partes << v;
        }
    }
    const QString cidade = st.fieldByName("NOME_CIDADE").asString().trimmed();
    if (!cidade.isEmpty()) {
        partes << cidade + QStringLiteral("/") + st.fieldByName("ESTADO").asString().trimmed();
    }
    e.endereco = partes.join(QStringLiteral(" - "));
    e.fone = st.fieldByName("FONE_01").asString().trimmed();
    return e;
}

// The order matters: le_titulos_carta appends its values by position. The names are also the keys
// used by the data fields, the customer group and the balance total, so a renamed column must
// change there too.
const QStringList kCamposCarta = {QStringLiteral("CLIENTE"),  QStringLiteral("NOME"),
                                  QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"),
                                  QStringLiteral("CIDADE"),   QStringLiteral("NUMERO"),
                                  QStringLiteral("PARCELA"),  QStringLiteral("VENCIMENTO"),
                                  QStringLiteral("SALDO"),    QStringLiteral("DIAS")};

// The open titles of the filter, customer by customer in the order asked.
void le_titulos_carta(Ambiente& a, const FiltroCartaAviso& f, bool numerica,
                      MemoryRowSource& linhas) {
    // The city register is preferred for city and state. The outer join keeps customers whose city
    // is not registered, and COALESCE then falls back to the columns of the customer itself.
    // BETWEEN includes both end dates.
    std::string sql =
        R"sql(SELECT R.CLIENTE, CL.NOME, CL.ENDERECO, CL.NUMERO_ENDERECO, CL.BAIRRO, CL.CEP,
  COALESCE(CI.NOME, CL.NOME_CIDADE) NOME_CIDADE, COALESCE(CI.ESTADO, CL.ESTADO) ESTADO,
  R.NUMERO, R.PARCELA, R.VENCIMENTO, R.SALDO
FROM MOV_CONTAS_RECEBER R
JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE
WHERE R.EMPRESA = :EMPRESA AND R.SALDO > 0 AND CL.CLI_NAO_IMPRIMIR_CARTA_DEBITO = '1'
  AND R.VENCIMENTO BETWEEN :VENCIMENTO_INICIAL AND :VENCIMENTO_FINAL)sql";
    // The optional conditions are added here and their parameters bound further down under the
    // same tests. The two places must stay in step, or a parameter would be bound that the text
    // does not contain, or the reverse.
    if (f.clientes) {
        sql += " AND R.CLIENTE BETWEEN :CLIENTE_INICIAL AND :CLIENTE_FINAL";
    }
    if (f.cidade) {
        sql += " AND CL.CIDADE = :CIDADE";
    }
    // The rows of one customer must stay together, because the report opens a new letter when
    // CLIENTE changes. In name order R.CLIENTE comes second for that reason: two customers with
    // the same name would otherwise be mixed by due date and split over several letters.
    sql += numerica ? " ORDER BY R.CLIENTE, R.VENCIMENTO, R.NUMERO, R.PARCELA"
                    : " ORDER BY CL.NOME, R.CLIENTE, R.VENCIMENTO, R.NUMERO, R.PARCELA";
    db::Statement st(a.banco, sql);
    st.param("EMPRESA") = a.empresa;
    st.param("VENCIMENTO_INICIAL") = f.de;
    st.param("VENCIMENTO_FINAL") = f.ate;
    if (f.clientes) {
        st.param("CLIENTE_INICIAL") = f.clientes->first;
        st.param("CLIENTE_FINAL") = f.clientes->second;
    }
    if (f.cidade) {
        st.param("CIDADE") = *f.cidade;
    }
    st.execute();
    // Read once before the loop, so that all rows count their days against the same date even if
    // midnight passes.
    const QDate hoje = relogio().date();
    // Holds the statement by reference, so each call reads the row the loop is on at that moment.
    const auto texto = [&st](const char* c) { return st.fieldByName(c).asString().trimmed(); };
    while (st.next()) {
        QString endereco = texto("ENDERECO");
        if (!texto("NUMERO_ENDERECO").isEmpty()) {
            endereco += QStringLiteral(", ") + texto("NUMERO_ENDERECO");
        }
        // District and postcode share one line of the letter: "Centro - CEP 13000-000", or "CEP
        // 13000-000" when there is no district.
        QString bairro = texto("BAIRRO");
        if (!texto("CEP").isEmpty()) {
            bairro += (bairro.isEmpty() ? QStringLiteral("CEP ") : QStringLiteral(" - CEP ")) +
                      texto("CEP");
        }
        const QString cidade = texto("ESTADO").isEmpty()
                                   ? texto("NOME_CIDADE")
                                   : texto("NOME_CIDADE") + QStringLiteral("/") + texto("ESTADO");
        const QDate vencimento = st.fieldByName("VENCIMENTO").asDate();
        // Positive once the due date has passed: due on the 10th and printed on the 15th gives 5.
        // A title due today gives 0 and a later one a negative number; both are stored as an empty
        // value, not as a count.
        const qint64 dias = vencimento.daysTo(hoje);
        linhas.append({st.fieldByName("CLIENTE").asInteger(), texto("NOME"), endereco, bairro,
                       cidade, st.fieldByName("NUMERO").asInteger(),
                       st.fieldByName("PARCELA").asInteger(), vencimento,
                       st.fieldByName("SALDO").asDouble(), dias > 0 ? QVariant(dias) : QVariant()});
    }
}

// Builds a wrapped text from the left margin. The height is fixed by the caller, so a longer text
// needs a larger value and the elements below it moved down.
Element paragrafo(const QString& nome, double y, double w, double altura, const QString& texto) {
    Element e = Element::label(nome, {0, y, w, altura}, texto, kCartaTexto);
    e.wordWrap = true;
    return e;
}

// One letter per customer: the heading and address open the customer's group on a page of its
// own, the titles follow, and the group's foot closes the letter.
void monta_carta(Report& r, const Ambiente& a, const EmpresaCarta& e, bool valores) {
    const double w = r.page.contentWidthPx();
    Group& cliente = r.addGroup(QStringLiteral("cliente"), QStringLiteral("CLIENTE"));
    cliente.newPageOnBreak = true;

    // The elements have absolute positions inside these 330 pixels, down to the rule at 316 under
    // the column titles. Lines added to the heading must move what follows and enlarge the band.
    Band& topo = r.addBand(BandKind::GroupHeader, QStringLiteral("carta"), 330, &cliente);
    topo.add(Element::label(QStringLiteral("empresa"), {0, 0, w, 22}, a.nome_empresa, kCartaEmpresa,
                            Align::Center));
    QString linha_empresa = QStringLiteral("CNPJ: ") + a.cnpj_empresa;
    if (!e.endereco.isEmpty()) {
        linha_empresa += QStringLiteral("  -  ") + e.endereco;
    }
    if (!e.fone.isEmpty()) {
        linha_empresa += QStringLiteral("  -  Fone: ") + e.fone;
    }
    topo.add(Element::label(QStringLiteral("dados_empresa"), {0, 24, w, 14}, linha_empresa,
                            pagina::kNormal, Align::Center));
    topo.add(Element::line(QStringLiteral("regua_empresa"), {0, 42}, {w, 42}));
    topo.add(Element::label(QStringLiteral("titulo"), {0, 54, w, 20},
                            QStringLiteral("AVISO DE DÉBITO"), kCartaTitulo, Align::Center));
    QString local = formata_data_extenso(relogio().date());
    // abre joins city and state with a slash, so a company with both blank yields just "/". In
    // that case the date stands alone.
    if (a.cidade_empresa != QLatin1String("/")) {
        local = a.cidade_empresa + QStringLiteral(", ") + local;
    }
    topo.add(Element::label(QStringLiteral("local_data"), {0, 86, w, 16},
                            local + QStringLiteral("."), kCartaTexto, Align::Right));
    topo.add(Element::label(QStringLiteral("destinatario"), {0, 116, w, 16},
                            QStringLiteral("Ao(À) Sr(a)."), kCartaTexto));
    topo.add(Element::dataField(QStringLiteral("nome"), {0, 134, w - 160, 16},
                                QStringLiteral("NOME"), kCartaNegrito));
    topo.add(Element::label(QStringLiteral("l_cliente"), {w - 160, 134, 90, 16},
                            QStringLiteral("Cliente Nº"), kCartaTexto, Align::Right));
    topo.add(Element::dataField(QStringLiteral("cliente"), {w - 66, 134, 66, 16},
                                QStringLiteral("CLIENTE"), kCartaNegrito, Align::Right));
    topo.add(Element::dataField(QStringLiteral("endereco"), {0, 150, w, 16},
                                QStringLiteral("ENDERECO"), kCartaTexto));
    topo.add(Element::dataField(QStringLiteral("bairro"), {0, 166, w, 16}, QStringLiteral("BAIRRO"),
                                kCartaTexto));
    topo.add(Element::dataField(QStringLiteral("cidade"), {0, 182, w, 16}, QStringLiteral("CIDADE"),
                                kCartaTexto));
    topo.add(Element::label(QStringLiteral("vocativo"), {0, 216, w, 16},
                            QStringLiteral("Prezado(a) Cliente,"), kCartaTexto));
    topo.add(paragrafo(
        QStringLiteral("aviso"), 238, w, 36,
        QStringLiteral(
            "Comunicamos que, até a presente data, não consta em nossos registros o pagamento "
            "do(s) título(s) abaixo relacionado(s):")));

    // The loop below still adds to topo after this band exists, so the reference from the earlier
    // addBand has to stay valid across this call.
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("titulo_aberto"), 16);
    // One entry drives both the title in the heading and the cell in the detail band, which keeps
    // the two aligned.
    struct ColunaCarta {
        const char* titulo;
        const char* campo;
        double x, largura;
        const char* mascara;
    };
    std::vector<ColunaCarta> colunas = {{"Título", "NUMERO", 40, 110, ""},
                                        {"Parcela", "PARCELA", 160, 70, ""},
                                        {"Vencimento", "VENCIMENTO", 240, 110, ""}};
    if (valores) {
        colunas.push_back({"Saldo R$", "SALDO", 360, 130, ",0.00"});
    }
    // Without balances this column moves left into the place of the balance. The rules then end at
    // 360 + 120 = 480 instead of 500 + 120 = 620, since fim is taken from the last column.
    colunas.push_back({"Dias em Atraso", "DIAS", valores ? 500.0 : 360.0, 120, ""});
    for (const ColunaCarta& c : colunas) {
        const QString campo = QLatin1String(c.campo);
        topo.add(Element::label(QStringLiteral("c_") + campo, {c.x, 296, c.largura, 16},
                                QString::fromUtf8(c.titulo), kCartaNegrito, Align::Right));
        d.add(Element::dataField(QStringLiteral("d_") + campo, {c.x, 0, c.largura, 16}, campo,
                                 kCartaTexto, Align::Right, QLatin1String(c.mascara)));
    }
    const double fim = colunas.back().x + colunas.back().largura;
    topo.add(Element::line(QStringLiteral("regua_titulos"), {40, 316}, {fim, 316}));

    Band& pe = r.addBand(BandKind::GroupFooter, QStringLiteral("fecho"), 250, &cliente);
    // Offset for what follows the optional total. With the total it grows from 6 to 30, so the
    // closing text starts at 40 instead of 16 and the name under the signature ends at 200, within
    // the band's 250.
    double y = 6;
    pe.add(Element::line(QStringLiteral("regua_total"), {40, 2}, {fim, 2}));
    if (valores) {
        // Tied to the customer group, so the sum covers one letter and not the whole run. Its
        // field uses the x and width of the balance column to stand beneath it.
        r.addTotal(QStringLiteral("total_cliente"), QStringLiteral("SALDO"), &cliente);
        pe.add(Element::label(QStringLiteral("l_total"), {160, y, 190, 16},
                              QStringLiteral("Total em Aberto R$:"), kCartaNegrito, Align::Right));
        pe.add(Element::totalField(QStringLiteral("total"), {360, y, 130, 16},
                                   QStringLiteral("total_cliente"), QStringLiteral(",0.00"),
                                   kCartaNegrito, Align::Right));
        y += 24;
    }
    pe.add(paragrafo(
        QStringLiteral("fechamento"), y + 10, w, 52,
        QStringLiteral(
            "Solicitamos a gentileza de comparecer ao nosso estabelecimento para regularizar a "
            "situação. Caso o pagamento já tenha sido efetuado, pedimos que desconsidere este "
            "aviso.")));
    pe.add(Element::label(QStringLiteral("cumprimento"), {0, y + 72, w, 16},
                          QStringLiteral("Atenciosamente,"), kCartaTexto));
    pe.add(Element::line(QStringLiteral("assinatura"), {w / 2 - 150, y + 150},
                         {w / 2 + 150, y + 150}));
    pe.add(Element::label(QStringLiteral("l_assinatura"), {w / 2 - 200, y + 154, 400, 16},
                          a.nome_empresa, kCartaTexto, Align::Center));
}

// Checks the filter, opens the database, reads the rows and only then builds the layout. The
// checks come first so that a refused call never opens a connection.
void imprime_cartas(int empresa, const QString& filtro, const QString& ordem, bool valores) {
    const std::optional<FiltroCartaAviso> f = le_filtro_carta(filtro);
    // The empty result is tested first because the last condition dereferences it. The test for a
    // company below 1 is needed as well: the form accepts "R.EMPRESA = 0", and abre would replace
    // 0 with the company of the settings file.
    if (!f || empresa < 1 || f->empresa != empresa) {
        throw std::runtime_error(kFiltroCartaInvalido.toStdString());
    }
    auto a = abre(empresa);
    MemoryRowSource linhas(kCamposCarta);
    // Only this exact word gives the order by customer number; any other word sorts by name.
    le_titulos_carta(*a, *f, ordem == QStringLiteral("Numérica"), linhas);
    if (linhas.rowCount() == 0) {
        mostra_mensagem(QStringLiteral(
            "Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."));
        return;
    }
    Report r;
    r.title = QStringLiteral("Carta de Aviso de Débito");
    // The report keeps only a pointer to the local rows, so linhas must live until emite returns.
    r.source = &linhas;
    r.page = PageSetup::a4();
    monta_carta(r, *a, le_empresa_carta(*a), valores);
    emite(r, Saida::Visualizacao, *a, r.title);
}

// Runs the whole job inside protege, including the conversion of the arguments. The texts are read
// as UTF-8, so an accented "Numérica" in another encoding would not compare equal and the letters
// would come out by name.
void protege_carta(int empresa, const char* filtro, const char* ordem, bool valores) {
    protege([&] {
        imprime_cartas(empresa, QString::fromUtf8(filtro ? filtro : ""),
                       QString::fromUtf8(ordem ? ordem : ""), valores);
    });
}

}  // namespace
}  // namespace carta
}  // namespace zx::biblioteca

// C linkage and default visibility keep the plain name exported, so that it can be looked up from
// outside the library.
extern "C" __attribute__((visibility("default"))) void imprime_carta_aviso_debito(
    int empresa, const char* filtro, const char* ordem) {
    zx::biblioteca::carta::protege_carta(empresa, filtro, ordem, true);
}

// Leaves out the balance column and the total. The titles chosen are the same, since the query
// still demands a balance above zero.
extern "C" __attribute__((visibility("default"))) void imprime_carta_aviso_debito_sem_valores(
    int empresa, const char* filtro, const char* ordem) {
    zx::biblioteca::carta::protege_carta(empresa, filtro, ordem, false);
}
