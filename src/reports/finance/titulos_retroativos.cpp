/*
 * Fills a temporary table with the titles that still had a balance at the reference day, then
 * prints it or writes it as a semicolon-separated file. The day is compulsory, because both the
 * issue-date condition and the query's settlement sums depend on it. filtra_dados runs the query,
 * works out each balance and picks the index; escolhe_relatorio reads the same grouping box, so
 * page and row order have to be decided alike. Field, index and check box names are derived from
 * the side's pessoa, except in the file export, which uses the supplier's field names.
 */
#include "reports/finance/titulos_retroativos.h"

#include "common/arredondamento.h"
#include "common/campo_csv.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QIODevice>
#include <QLineEdit>

#include <stdexcept>
#include <utility>

namespace zx::relatorios_financeiros {
namespace titulos_retroativos {

using forms::ColunaRelatorio;
using report::Align;
using TipoCampo = db::ColumnInfo::Type;

const QString kParcelasRetroativo = QStringLiteral("Parcelas");
const QString kDinheiroRetroativo = QStringLiteral(",0.00");

// A text field and its size: longer texts are cut to it.
struct TextoRetroativo {
    const char* campo;
    int tamanho;
};

forms::DeclaracaoRelatorio declaracao_retroativa(const LadoRetroativo& lado) {
    forms::DeclaracaoRelatorio d;
    d.tela = lado.tela;
    d.titulo = lado.titulo;
    d.titulo_relatorio = lado.titulo;
    d.caminho = forms::Caminho::B;
    d.alias = lado.alias;
    d.datas = {forms::data_referencia()};
    d.codigos = lado.codigos;
    // filtra_dados and escolhe_relatorio lower-case the same text to find the grouping box, so all
    // three must build the name alike.
    const QString pessoa = lado.pessoa.toLower();
    d.opcoes = {{QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_") + pessoa, lado.legenda_pessoa, false}}},
                forms::ordem_numerica_alfabetica()};
    d.contagem = kParcelasRetroativo;
    return d;
}

// Keeps the name field's spelling in one place for the table definition and the page.
QString campo_nome(const LadoRetroativo& lado) {
    return QStringLiteral("NOME_") + lado.pessoa;
}

}  // namespace titulos_retroativos

using namespace titulos_retroativos;

// The base class is initialised before lado_, so the declaration reads lado while it is still
// whole; the move comes afterwards. The body must use lado_, since lado has been emptied by then.
JanelaTitulosRetroativos::JanelaTitulosRetroativos(LadoRetroativo lado, QWidget* pai)
    : forms::JanelaRelatorio(declaracao_retroativa(lado), pai), lado_(std::move(lado)) {
    forms::nomeia_data_referencia(*this);
}

// Each field defined here, apart from the two amounts, must have a column of the same name in the
// side's query, or filtra_dados throws. The text sizes are also the lengths to which it cuts.
void JanelaTitulosRetroativos::define_tbtemp(db::ClientDataSet& t) {
    const std::string pessoa = lado_.pessoa.toStdString();
    const std::string nome = campo_nome(lado_).toStdString();
    if (lado_.caixa) {
        t.addFieldDef({"CAIXA", TipoCampo::String, 3});
    }
    t.addFieldDef({"DOCUMENTO", TipoCampo::String, 2});
    t.addFieldDef({pessoa, TipoCampo::Integer});
    t.addFieldDef({nome, TipoCampo::String, 80});
    t.addFieldDef({"NUMERO", TipoCampo::Integer});
    t.addFieldDef({"SERIE", TipoCampo::String, 10});
    t.addFieldDef({"PARCELA", TipoCampo::Integer});
    t.addFieldDef({"EMISSAO", TipoCampo::Date});
    t.addFieldDef({"VENCIMENTO", TipoCampo::Date});
    t.addFieldDef({"VALOR", TipoCampo::Float});
    t.addFieldDef({"SALDO", TipoCampo::Float});
    t.addFieldDef({"REFERENCIA", TipoCampo::String, 50});
    t.addFieldDef({"OBSERVACAO", TipoCampo::String, 50});
    // Carries its own separator, so the index lists below stay well formed when it is empty.
    const std::string caixa = lado_.caixa ? "CAIXA;" : "";
    const std::string titulo = "NUMERO;SERIE;PARCELA";
    // For FORNECEDOR without CAIXA this gives
    // NOME_FORNECEDOR;FORNECEDOR;EMISSAO;DOCUMENTO;NUMERO;SERIE;PARCELA. The code right after the
    // name keeps two people of the same name from being mixed.
    t.addIndex("IDXNOME_" + pessoa + "_EMISSAO",
               nome + ";" + pessoa + ";EMISSAO;DOCUMENTO;" + caixa + titulo);
    t.addIndex("IDX" + pessoa + "_EMISSAO", pessoa + ";EMISSAO;DOCUMENTO;" + titulo);
    t.addIndex("IDXEMISSAO", "EMISSAO;DOCUMENTO;" + caixa + titulo);
}

// Ticks the date filter and locks it, since the query cannot do without :DATA_INICIAL.
void JanelaTitulosRetroativos::limpa_membro() {
    auto* cb = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
    cb->setChecked(true);
    marcaFiltro(cb);
    cb->setEnabled(false);
    tbtemp().setIndexName({});
}

// The limit includes the day itself: a title issued on the reference day is listed. With alias "P"
// the last fragment reads AND P.EMISSAO <= :DATA_INICIAL.
void JanelaTitulosRetroativos::monta_apos_datas(QString& filtro) {
    filtro += lado_.condicoes + QStringLiteral("  AND ") + lado_.alias +
              QStringLiteral(".EMISSAO <= :DATA_INICIAL");
}

void JanelaTitulosRetroativos::filtra_dados() {
    db::ClientDataSet& t = tbtemp();
    // Rows are added with no index selected; the one wanted is chosen once, after the loop.
    t.setIndexName({});
    // The line break keeps the query's last word apart from the filter's first.
    auto st = prepara(lado_.consulta + "\n" + filtro_relatorio.toStdString());
    st->execute();
    // Every field but the two amounts is copied from the column of its name; each text cut to
    // its size.
    struct Copia {
        db::Field* campo;
        int coluna;
    };
    // Fields and columns are matched once, before the loop, instead of by name for each row.
    std::vector<Copia> copias;
    for (int i = 0; i < t.fieldCount(); ++i) {
        db::Field& f = t.field(i);
        if (f.fieldName() == "VALOR" || f.fieldName() == "SALDO") {
            continue;
        }
        const int coluna = st->fieldIndex(f.fieldName());
        if (coluna < 0) {
            // A field without a column is a mistake in the side's query, so it stops here before
            // any row is added.
            throw std::logic_error("coluna ausente na consulta: " + f.fieldName());
        }
        copias.push_back({&f, coluna});
    }
    db::Field& valor = t.fieldByName("VALOR");
    db::Field& saldo = t.fieldByName("SALDO");
    const int coluna_valor = st->fieldIndex("VALOR");
    const int coluna_saldo = st->fieldIndex("SALDO");
    while (st->next()) {
        // Today's balance and what the settlements after the day had taken from it; an empty
        // sum adds nothing.
        double anterior = 0;
        // Adds SALDO and every column to its right, so nothing else may be selected after it. With
        // SALDO 40.00 and later columns of 60.00 and an empty one, the balance at the day is
        // 100.00.
        for (int i = coluna_saldo; i < st->fieldCount(); ++i) {
            anterior += st->field(i).asDouble();
        }
        // Rounded before the test, so that a floating-point remainder such as 0.0000001 counts as
        // zero and the settled title is left out.
        anterior = arredonda_valor(anterior, 2);
        if (anterior <= 0) {
            continue;
        }
        t.append();
        for (const Copia& c : copias) {
            const db::Value& v = st->field(c.coluna);
            if (c.campo->dataType() == TipoCampo::String) {
                // A reference of 60 characters keeps its first 50.
                c.campo->setValue(v.asString().left(c.campo->size()));
            } else {
                c.campo->setValue(v);
            }
        }
        valor.setValue(arredonda_valor(st->field(coluna_valor).asDouble(), 2));
        saldo.setValue(anterior);
        t.post();
    }
    const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
    const std::string pessoa = lado_.pessoa.toStdString();
    // Alphabetical order uses the name index with or without groups, because it already keeps each
    // person's rows together. Numerical order needs the person's code first when grouped, and
    // otherwise goes by issue date alone.
    if (!numerica) {
        t.setIndexName("IDXNOME_" + pessoa + "_EMISSAO");
    } else if (marcada(QStringLiteral("cbagrupar_") + lado_.pessoa.toLower())) {
        t.setIndexName("IDX" + pessoa + "_EMISSAO");
    } else {
        t.setIndexName("IDXEMISSAO");
    }
    // Adding rows moved the cursor, so it goes back to the start for whoever reads the table next.
    t.first();
}

std::unique_ptr<report::Report> JanelaTitulosRetroativos::escolhe_relatorio(int papel) {
    const std::string pessoa = lado_.pessoa.toStdString();
    const std::string nome = campo_nome(lado_).toStdString();
    // The title's own columns, then the person (without groups) or the note (under the person's
    // group), then the amounts.
    std::vector<ColunaRelatorio> colunas = {
        {QStringLiteral("Doc"), "DOCUMENTO", 25},
        {QStringLiteral("Número"), "NUMERO", 55, Align::Right},
        {QStringLiteral("Parc"), "PARCELA", 28, Align::Right},
        {QStringLiteral("Emissão"), "EMISSAO", 55},
        {QStringLiteral("Vencto"), "VENCIMENTO", 55},
    };
    const std::vector<ColunaRelatorio> valores = {
        {QStringLiteral("Valor"), "VALOR", 70, Align::Right, kDinheiroRetroativo, true},
        {QStringLiteral("Saldo"), "SALDO", 70, Align::Right, kDinheiroRetroativo, true},
    };
    // Both grouping boxes unticked print as "Nenhum": the grouped page over rows in issue order
    // would start a group at every change of person.
    if (!marcada(QStringLiteral("cbagrupar_") + lado_.pessoa.toLower())) {
        // The widths here total 713: 218 for the title's own columns, 355 for these three and 140
        // for the two amounts. The grouped page comes to 698.
        colunas.insert(colunas.end(), {{lado_.coluna_codigo, pessoa, 45, Align::Right},
                                       {lado_.coluna_nome, nome, 180},
                                       {QStringLiteral("Referência"), "REFERENCIA", 130}});
        colunas.insert(colunas.end(), valores.begin(), valores.end());
        auto r = forms::pagina_padrao(colunas, false, papel, kParcelasRetroativo);
        forms::codigos_longos_filtro(*r);
        return r;
    }
    colunas.insert(colunas.end(), {{QStringLiteral("Referência"), "REFERENCIA", 160},
                                   {QStringLiteral("Observação"), "OBSERVACAO", 180}});
    colunas.insert(colunas.end(), valores.begin(), valores.end());
    auto r = forms::pagina_padrao(colunas, false, papel, kParcelasRetroativo);
    forms::codigos_longos_filtro(*r);
    // Read from the finished page, so that the name in the group header takes all the width left
    // beside the 50 of the code.
    const double largura = r->page.contentWidthPx();
    // Copied into the label's lambda, which is called while the report prints, after this function
    // has returned.
    const QString campo = QString::fromStdString(nome);
    forms::agrupa_pagina(
        *r, colunas,
        {lado_.pessoa.toLower(),
         lado_.pessoa,
         {{{}, pessoa, 50, Align::Right}, {{}, nome, largura - 50}},
         [campo](report::Context& c) { return c.text(campo) + QStringLiteral(" ==>"); },
         kParcelasRetroativo});
    return r;
}

void JanelaTitulosRetroativos::done(int resultado) {
    // The base class finishes closing first; the memory is released only after that.
    forms::JanelaRelatorio::done(resultado);
    libera_memoria_processo();
}

namespace titulos_retroativos {

// One value of the file followed by its ";".
void valor_csv(std::string& linha, const QString& texto) {
    acrescenta_campo_csv(linha, db::toWin1252(texto));
}

// Twelve titles, in the order in which grava_csv_retroativo writes the twelve values of a row; a
// column added to one must be added to the other. The rows end with a ";" and this line does not.
const char* const kCabecalhoCsv =
    "Doc;Fornec.;Nome do "
    "Fornecedor;Número;Série;Parc;Emissão;Vencto;Valor;Saldo;Referência;Observação";

}  // namespace titulos_retroativos

// Expects a table that has the FORNECEDOR and NOME_FORNECEDOR fields and a device already open for
// writing. The whole text is built in memory and written at once.
void grava_csv_retroativo(db::ClientDataSet& t, QIODevice& arquivo) {
    std::string bytes = db::toWin1252(QString::fromUtf8(kCabecalhoCsv)) + "\r\n";
    const char* const textos[] = {"DOCUMENTO", "FORNECEDOR", "NOME_FORNECEDOR",
                                  "NUMERO",    "SERIE",      "PARCELA"};
    std::vector<const db::Field*> campos;
    for (const char* c : textos) {
        campos.push_back(&t.fieldByName(c));
    }
    const db::Field& emissao = t.fieldByName("EMISSAO");
    const db::Field& vencimento = t.fieldByName("VENCIMENTO");
    const db::Field& valor = t.fieldByName("VALOR");
    const db::Field& saldo = t.fieldByName("SALDO");
    const db::Field& referencia = t.fieldByName("REFERENCIA");
    const db::Field& observacao = t.fieldByName("OBSERVACAO");
    // Unlike the format used on the page, this one has no thousands separator.
    const QString duas_casas = QStringLiteral("0.00");
    for (t.first(); !t.eof(); t.next()) {
        for (const db::Field* f : campos) {
            valor_csv(bytes, f->asString());
        }
        valor_csv(bytes, ui::formataData(emissao.asDate()));
        valor_csv(bytes, ui::formataData(vencimento.asDate()));
        valor_csv(bytes, ui::formataNumero(valor.asFloat(), duas_casas));
        valor_csv(bytes, ui::formataNumero(saldo.asFloat(), duas_casas));
        valor_csv(bytes, referencia.asString());
        valor_csv(bytes, observacao.asString());
        bytes += "\r\n";
    }
    t.first();
    // write returns -1 on failure and may also accept fewer bytes than asked; either result
    // differs from the size and raises the device's error text.
    if (arquivo.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        throw std::runtime_error(arquivo.errorString().toStdString());
    }
}

// The test is case-sensitive: "contas.CSV" is not accepted as it stands and becomes "contas.csv".
// "contas" gains the extension, and "a.b.txt" becomes "a.b.csv" because only the last dot counts.
QString nome_arquivo_csv(const QString& escolhido) {
    const QFileInfo info(escolhido);
    const QString nome = info.fileName();
    if (nome.endsWith(QLatin1String(".csv"))) {
        return escolhido;
    }
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const QString base = ponto < 0 ? nome : nome.left(ponto);
    // Cuts the file name off the end and keeps the folder as typed. As the dot is searched in the
    // name alone, "v1.2/contas" gives "v1.2/contas.csv".
    return escolhido.left(escolhido.size() - nome.size()) + base + QStringLiteral(".csv");
}

}  // namespace zx::relatorios_financeiros
