/*
 * Drives the window that records which purchase invoices go into a load, matches scanned volume
 * labels against them and prints the loading list. An access key typed in the first grid is looked
 * up in the database and fills an invoice row; a label read in the second grid is accepted only if
 * its invoice is already among those rows. When the user saves, an optional closing check leaves
 * its result in fechando_, and the record class calls back just before the write so that the
 * status changes on the header and then on the invoice rows. A refused write puts the header's
 * status back, while a finished one leads on to the offer to print. The dataset handlers capture
 * the window, so the constructor attaches them and the destructor detaches those that could fire
 * while the base closes.
 */
#include "transport/umov_controle_carregamento.h"

#include "transport/rotinas_transporte.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "transport/etiqueta_volume.h"
#include "transport/ucons_controle_carregamento.h"
#include "transport/ucons_veiculo_transportadora.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace zx::transporte {

// The family's record, telling the window when the save is about to be written (past the
// prevention password and the lock) and when the database refused it.
class RegistroCarregamento : public forms::RegistroMovimento {
public:
    using forms::RegistroMovimento::RegistroMovimento;
    // Set by the window's constructor and emptied by its destructor. Both callbacks may be empty,
    // so grava() tests them before calling.
    std::function<void()> aoGravar;
    std::function<void()> aoRecusar;
    bool grava() override {
        // Runs before the base writes, so whatever the window posts here is part of the same save.
        // An exception thrown by the callback leaves grava() before the base call, and nothing is
        // written by it.
        if (aoGravar) {
            aoGravar();
        }
        // The base name has to be spelled out: this override hides the base's other grava
        // overloads, and the typed empty vector selects the one that takes a list of datasets.
        const bool gravou = forms::RegistroMovimento::grava(std::vector<db::ClientDataSet*>{});
        if (!gravou && aoRecusar) {
            aoRecusar();
        }
        return gravou;
    }
};

namespace {

// The same name identifies the window in the record declaration, in objectName and in
// registerScreen, so the three must change together.
const QString kTelaCarregamento = QStringLiteral("frmmov_controle_carregamento");
const QString kTituloCarregamento = QStringLiteral("Controle de Carregamento");
// These two texts are the values stored in STATUS, the choices of the cbstatus combo and what the
// comparisons in this unit test against. Rewording one would stop records already stored with the
// old text from being recognised.
const QString kPreCarregamento = QStringLiteral("Pré-Carregamento");
const QString kCarregamento = QStringLiteral("Carregamento");

// The values index the record's detail datasets, the grids and the tabs alike. The order must
// therefore match registro.detalhes in declara() and the page order given to montaAbas. The enum
// is unscoped so that its values convert to std::size_t without a cast.
enum Linhas : std::size_t { Notas = 0, Etiquetas = 1 };

// The left joins keep the header even when a carrier code is empty or has no person behind it; the
// name then comes back null. The two aliases are the columns that the name edits and
// membros_carregamento() refer to.
const char* const kSqlCabecalhoCarregamento =
    R"sql(SELECT C.*, CAST(T.NOME AS VARCHAR(80)) AS NOME_TRANSPORTADORA,
       CAST(R.NOME AS VARCHAR(80)) AS NOME_TRANSP_REDESPACHO
  FROM MOV_CONTROLE_CARREGAMENTO C
  LEFT JOIN CAD_PESSOA T ON T.CADASTRO = C.TRANSPORTADORA
  LEFT JOIN CAD_PESSOA R ON R.CADASTRO = C.TRANSP_REDESPACHO
 WHERE C.EMPRESA = :EMPRESA AND C.NUMERO = :NUMERO)sql";

// The NF-e rows with what the purchase invoice tells of them (names the row table lacks, so
// only the row's own columns are written).
const char* const kSqlNotasCarregamento =
    R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.NUMERO_NOTA_COMPRA, I.STATUS,
       CAST(N.CHAVE_ACESSO AS VARCHAR(44)) AS CODIGO_BARRAS, N.NUMERO_NOTA_FISCAL AS NUMERO_NOTA,
       CAST(N.SERIE_NOTA_FISCAL AS VARCHAR(10)) AS SERIE_NOTA, CAST(F.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR,
       CAST(D.NOME AS VARCHAR(80)) AS NOME_DESTINATARIO, N.TOTAL_NOTA, CAST(FLOOR(N.QUANTIDADE) AS INTEGER) AS VOLUME,
       N.PESO_LIQUIDO
  FROM MOV_IT_CONTROLE_CARREGAMENTO I
  LEFT JOIN MOV_NOTA_FISCAL_COMPRA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO_NOTA_COMPRA
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR
  LEFT JOIN CAD_PESSOA D ON D.CADASTRO = N.DESTINATARIO
 WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
 ORDER BY I.EMPRESA, I.NUMERO, I.SEQ)sql";

// Looks an invoice up by its access key within one company. Its result feeds chaveDigitada, which
// copies the columns into the row, so they mirror those of kSqlNotasCarregamento. FLOOR cuts a
// fractional quantity down to whole volumes: 12.7 becomes 12.
const char* const kSqlNotaPorChave =
    R"sql(SELECT N.NUMERO, N.SERIE_NOTA_FISCAL, N.NUMERO_NOTA_FISCAL, N.STATUS,
       N.TOTAL_NOTA, CAST(FLOOR(N.QUANTIDADE) AS INTEGER) AS VOLUME, N.PESO_LIQUIDO,
       CAST(F.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR, CAST(D.NOME AS VARCHAR(80)) AS NOME_DESTINATARIO
  FROM MOV_NOTA_FISCAL_COMPRA N
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR
  LEFT JOIN CAD_PESSOA D ON D.CADASTRO = N.DESTINATARIO
 WHERE N.EMPRESA = :EMPRESA AND N.CHAVE_ACESSO = :CHAVE_ACESSO)sql";

// Returns the numbers of the controls that hold the invoice, the one on screen included;
// confereNotaOutroControle leaves its own number out.
const char* const kSqlOutroControle =
    R"sql(SELECT NUMERO FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE EMPRESA = :EMPRESA AND NUMERO_NOTA_COMPRA = :NUMERO)sql";

// Null and blank both come back as an empty string, so callers need only isEmpty() to tell whether
// a field was filled.
QString texto_carregamento(const db::Field& f) {
    return f.isNull() ? QString() : f.asString().trimmed();
}

// A series or number held as text ("001") or as a number: its value, so "001" is "1".
std::optional<long long> numero_texto_carregamento(const QString& t) {
    // toLongLong sets ok to false for blank text and for text with anything but a whole number in
    // it, so "" and "12A" give nullopt, while " 007 " gives 7.
    bool ok = false;
    const long long n = t.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

// Two invoices are the same when both series and both numbers read as whole numbers and agree.
// "001"/"000123" equals "1"/"123". A part that is blank or not numeric matches nothing, not even
// another blank, so incomplete rows are not paired by accident.
bool mesma_nota_carregamento(const QString& serie_a, const QString& numero_a,
                             const QString& serie_b, const QString& numero_b) {
    const auto sa = numero_texto_carregamento(serie_a), sb = numero_texto_carregamento(serie_b);
    const auto na = numero_texto_carregamento(numero_a), nb = numero_texto_carregamento(numero_b);
    return sa && sb && na && nb && *sa == *sb && *na == *nb;
}

// Insert counts as editing too, so callers do not call edit() on a record that is still being
// created, and know when a post() is due.
bool editando_carregamento(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// What the closing check counts of one invoice.
struct VolumesNota {
    // Series and number stay as text, the way the source gave them, because they are printed in
    // the difference message; matching goes through mesma_nota_carregamento.
    QString serie, numero;
    long long esperado = 0;
    long long lido = 0;
};

// The company's purchase invoices with these access keys.
std::vector<VolumesNota> volumes_notas(const std::vector<QString>& chaves) {
    std::vector<VolumesNota> notas;
    // The expected volumes are read from the database by key rather than taken from the VOLUME
    // shown in the rows. The read count starts at 0 and VerificaFechamento raises it label by
    // label.
    for (const NotaCompraChave& c : notas_compra_por_chave(dm->Firebird, empresa_atual, chaves)) {
        notas.push_back({c.serie, c.numero, static_cast<long long>(c.volumes), 0});
    }
    return notas;
}

// Describes the two carrier codes of the header. Both follow the same rules and differ only in
// their name, code field and name column, so one lambda builds them. The query accepts a person
// only with TIPO_TRANSPORTADORA = '2', so another person's code finds no row.
std::vector<forms::MembroCodigo> membros_carregamento() {
    const auto transportadora = [](const char* nome, const char* campo, const char* semente) {
        forms::MembroCodigo m =
            forms::MembroCodigo::de(nome, campo,
                                    "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = "
                                    ":CADASTRO AND TIPO_TRANSPORTADORA = '2'");
        m.semente = semente;
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        // The NOME found by the query goes into the header's joined name column, the one the name
        // edit beside the code shows.
        m.preenche = {{semente, "NOME"}};
        m.papeis = forms::Transportadoras;
        return m;
    };
    return {transportadora("transportadora", "TRANSPORTADORA", "NOME_TRANSPORTADORA"),
            transportadora("transp_redespacho", "TRANSP_REDESPACHO", "NOME_TRANSP_REDESPACHO")};
}

const std::vector<forms::MembroCodigo>& referencias_carregamento() {
    // Built on the first call and kept for the whole run, so the reference returned stays valid
    // for every window opened later.
    static const std::vector<forms::MembroCodigo> lista = membros_carregamento();
    return lista;
}

// The loading list: one landscape page of the NF-e loaded with their totals and, once the
// control is closed, the driver's signature.
struct DadosLista {
    QString empresa, numero, transportadora, redespacho, motorista;
    // Decides two things on the page: an open control carries the "Pré-Carregamento" mark in its
    // heading, a closed one gets the driver's signature line at the end.
    bool fechado = false;
};

// Lays out the bands from top to bottom, with positions worked out from the usable page width and
// a 16-unit line. The result has no data source yet: btnimprimirClick attaches the rows before
// emitting it. Field names in the detail band must exist in kSqlNotasCarregamento.
std::unique_ptr<report::Report> monta_lista(const DadosLista& d) {
    auto r = std::make_unique<report::Report>();
    r->title = kTituloCarregamento;
    r->page = report::PageSetup::a4();
    r->page.orientation = report::Orientation::Landscape;
    const double w = r->page.contentWidthPx();
    constexpr double kLinha = 16;
    report::Font normal;
    normal.pointSize = 8;
    report::Font negrito = normal;
    negrito.bold = true;
    report::Font grande = negrito;
    grande.pointSize = 11;

    report::Band& cab =
        r->addBand(report::BandKind::PageHeader, QStringLiteral("cabecalho"), 3 * kLinha + 6);
    cab.add(report::Element::label(QStringLiteral("empresa"), {0, 0, w * 0.6, kLinha + 2},
                                   d.empresa, grande));
    cab.add(report::Element::label(QStringLiteral("rotulo_data"), {w * 0.78, 0, 50, kLinha},
                                   QStringLiteral("Data..:"), negrito));
    cab.add(report::Element::systemField(QStringLiteral("data"),
                                         {w * 0.78 + 50, 0, w * 0.22 - 50, kLinha},
                                         report::SystemField::Date, normal));
    cab.add(report::Element::label(QStringLiteral("titulo"), {0, kLinha + 2, w * 0.6, kLinha + 2},
                                   QStringLiteral("Controle de Carregamento ") + d.numero, grande));
    cab.add(report::Element::label(QStringLiteral("rotulo_hora"), {w * 0.78, kLinha, 50, kLinha},
                                   QStringLiteral("Hora..:"), negrito));
    cab.add(report::Element::systemField(QStringLiteral("hora"),
                                         {w * 0.78 + 50, kLinha, w * 0.22 - 50, kLinha},
                                         report::SystemField::Time, normal));
    cab.add(report::Element::label(QStringLiteral("rotulo_pagina"),
                                   {w * 0.78, 2 * kLinha, 60, kLinha}, QStringLiteral("Página..:"),
                                   negrito));
    cab.add(report::Element::systemField(QStringLiteral("pagina"),
                                         {w * 0.78 + 60, 2 * kLinha, w * 0.22 - 60, kLinha},
                                         report::SystemField::PageNumber, normal));
    report::Element& pre = cab.add(report::Element::label(
        QStringLiteral("pre_carregamento"), {w * 0.62, kLinha + 2, w * 0.16, kLinha + 2},
        kPreCarregamento, grande));
    // The mark is added in both cases and only hidden for a closed control.
    pre.visible = !d.fechado;
    cab.add(report::Element::line(QStringLiteral("regua_cabecalho"), {0, 3 * kLinha + 4},
                                  {w, 3 * kLinha + 4}));

    report::Band& titulo =
        r->addBand(report::BandKind::Title, QStringLiteral("transportadoras"), 2 * kLinha + 4);
    titulo.add(report::Element::label(QStringLiteral("rotulo_transportadora"), {0, 0, 110, kLinha},
                                      QStringLiteral("Transportadora =>"), negrito));
    titulo.add(report::Element::label(QStringLiteral("transportadora"), {110, 0, w - 110, kLinha},
                                      d.transportadora, normal));
    titulo.add(report::Element::label(QStringLiteral("rotulo_redespacho"), {0, kLinha, 110, kLinha},
                                      QStringLiteral("Redespacho =>"), negrito));
    titulo.add(report::Element::label(QStringLiteral("redespacho"), {110, kLinha, w - 110, kLinha},
                                      d.redespacho, normal));

    struct Coluna {
        const char* campo;
        QString titulo;
        // The shares below add up to 1.00, so the columns fill the page exactly. Widening one
        // means taking the same share from another, or the last column runs off the right edge.
        double largura;  // share of the width
        report::Align alinhamento;
        QString mascara;
    };
    const QString valor = QStringLiteral(",0.00");
    const std::vector<Coluna> colunas{
        {"NUMERO_NOTA", QStringLiteral("Número"), 0.06, report::Align::Right, {}},
        {"CODIGO_BARRAS", QStringLiteral("Chave de Acesso"), 0.25, report::Align::Left, {}},
        {"NOME_FORNECEDOR", QStringLiteral("Nome do Remetente"), 0.20, report::Align::Left, {}},
        {"SERIE_NOTA", QStringLiteral("Série"), 0.04, report::Align::Left, {}},
        {"TOTAL_NOTA", QStringLiteral("Total Nota"), 0.08, report::Align::Right, valor},
        {"VOLUME", QStringLiteral("Volume"), 0.06, report::Align::Right, valor},
        {"PESO_LIQUIDO", QStringLiteral("Peso"), 0.07, report::Align::Right, valor},
        {"NOME_DESTINATARIO",
         QStringLiteral("Nome do Destinatário"),
         0.24,
         report::Align::Left,
         {}},
    };
    // titulos is still used after the detail band is added below, so addBand must leave references
    // to earlier bands valid.
    report::Band& titulos =
        r->addBand(report::BandKind::ColumnHeader, QStringLiteral("colunas"), kLinha + 4);
    report::Band& linha = r->addBand(report::BandKind::Detail, QStringLiteral("detalhe"), kLinha);
    // Remembers where each column was placed so that the totals can be put under their own columns
    // later.
    std::map<std::string, QRectF> posicoes;
    double x = 0;
    for (const Coluna& c : colunas) {
        const double largura = w * c.largura;
        // Each cell is inset by 2 on both sides to keep neighbouring texts apart. With a width of
        // 1000, the first column (0.06) spans 0 to 60 and its cell runs from 2 to 58; the next
        // column starts at 60.
        const QRectF ret{x + 2, 0, largura - 4, kLinha};
        posicoes[c.campo] = ret;
        titulos.add(report::Element::label(QStringLiteral("titulo_") + QString::fromLatin1(c.campo),
                                           ret, c.titulo, negrito, c.alinhamento));
        linha.add(report::Element::dataField(QString::fromLatin1(c.campo), ret,
                                             QString::fromLatin1(c.campo), normal, c.alinhamento,
                                             c.mascara));
        x += largura;
    }
    titulos.add(
        report::Element::line(QStringLiteral("regua_colunas"), {0, kLinha + 2}, {w, kLinha + 2}));

    // Each total is registered under its column's name; the totalField elements below refer to it
    // by that same name.
    for (const char* total : {"TOTAL_NOTA", "VOLUME", "PESO_LIQUIDO"}) {
        r->addTotal(QString::fromLatin1(total), QString::fromLatin1(total));
    }
    // Two lines suffice for the totals. A closed control needs room for the signature as well, and
    // its final height is set further down.
    report::Band& soma = r->addBand(report::BandKind::Summary, QStringLiteral("total"),
                                    d.fechado ? 6 * kLinha : 2 * kLinha);
    soma.add(report::Element::line(QStringLiteral("regua_total"), {0, 1}, {w, 1}));
    soma.add(report::Element::label(QStringLiteral("rotulo_total"), {0, 4, 150, kLinha},
                                    QStringLiteral("TOTAL CARREGADO ==>"), negrito));
    // Left without text here because the number of invoices is not known while the layout is
    // built; beforePrint fills it in.
    soma.add(report::Element::label(QStringLiteral("notas"), {150, 4, 200, kLinha}, {}, negrito));
    for (const char* total : {"TOTAL_NOTA", "VOLUME", "PESO_LIQUIDO"}) {
        // Takes a copy of the column's rectangle and moves only its top, so the sum lines up with
        // the figures above it. The names must be among colunas: operator[] on a missing one would
        // insert an empty rectangle and the total would have no room.
        QRectF ret = posicoes[total];
        ret.moveTop(4);
        soma.add(report::Element::totalField(QStringLiteral("soma_") + QString::fromLatin1(total),
                                             ret, QString::fromLatin1(total), valor, negrito));
    }
    // Runs when the band is about to print and takes the count from the record number the context
    // holds at that moment.
    soma.beforePrint = [](report::Band& b, report::Context& c) {
        b.element(QStringLiteral("notas")).text =
            QString::number(c.recordNumber()) + QStringLiteral(" Notas Fiscais");
    };
    if (d.fechado) {
        // The line sits at 80, leaving blank space above it to sign in, and the name is printed
        // just below, from 82 to 98. The height is then raised from 96 to 100 so that the name
        // fits inside the band.
        const double y = 5 * kLinha;
        soma.add(
            report::Element::line(QStringLiteral("linha_assinatura"), {w * 0.3, y}, {w * 0.7, y}));
        soma.add(report::Element::label(QStringLiteral("motorista"),
                                        {w * 0.3, y + 2, w * 0.4, kLinha}, d.motorista, normal,
                                        report::Align::Center));
        soma.height = y + kLinha + 4;
    }
    report::Band& rodape = r->addBand(report::BandKind::PageFooter, QStringLiteral("rodape"), 6);
    rodape.add(report::Element::line(QStringLiteral("regua_rodape"), {0, 3}, {w, 3}));
    return r;
}

// Another row of the list than the one being typed already holds `valor` in `campo`.
bool outra_linha_com(db::ClientDataSet& l, const char* campo, const QString& valor) {
    // A row being inserted is not in the list yet, so no stored row may be skipped and -1 matches
    // none. When an existing row is edited, its own position is skipped; otherwise retyping its
    // value would count as a duplicate.
    const int atual = l.state() == db::ClientDataSet::State::Insert ? -1 : l.recNo();
    db::ClientDataSet outras;
    // The search walks a cloned cursor, so the grid's current row and its edit in progress stay
    // where they are.
    outras.cloneCursor(l);
    for (outras.first(); !outras.eof(); outras.next()) {
        if (outras.recNo() != atual && texto_carregamento(outras.fieldByName(campo)) == valor) {
            return true;
        }
    }
    return false;
}

// A new row left without its code is no row: moving off it drops it.
void descarta_linha_vazia(db::ClientDataSet& l, const char* codigo) {
    // Applies only to a row being inserted; a stored row whose code was cleared passes through.
    // Called from beforePost, it has to throw after cancelling, or the post would carry on with a
    // row that no longer exists.
    if (l.state() == db::ClientDataSet::State::Insert &&
        texto_carregamento(l.fieldByName(codigo)).isEmpty()) {
        l.cancel();
        throw Abort();
    }
}

}  // namespace

// Describes the window to its family: the tables, the queries, the messages and the two grids. The
// constructor calls it twice in its initialiser list, before the base is built, so it must not
// read any state of the window.
forms::DeclaracaoJanelaMovimento Tfrmmov_controle_carregamento::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaCarregamento;
    d.registro.tabela = "MOV_CONTROLE_CARREGAMENTO";
    d.registro.sql_cabecalho = kSqlCabecalhoCarregamento;
    // The position in these two lists is the detail index: the invoice rows come first as Notas,
    // the labels second as Etiquetas.
    d.registro.detalhes = {"MOV_IT_CONTROLE_CARREGAMENTO", "MOV_IT_CONTROLE_CARREG_PROD"};
    d.registro.sql_detalhes = {kSqlNotasCarregamento, ""};
    d.registro.numero_gerador = true;
    d.titulo = kTituloCarregamento;
    d.item = QStringLiteral("Nº do Controle de Carregamento");
    d.aviso_inexistente =
        QStringLiteral("Nº do Controle de Carregamento não informado ou inexistente. Verifique...");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Controle de Carregamento não foi Salvo.\r\r"
        "Deseja Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Controle de Carregamento foram Alterados.\r\r"
        "Deseja Realmente Sair da Tela e Desfazer as Alterações ?");

    forms::DeclaracaoGradeMovimento notas;
    notas.nome = QStringLiteral("dbit_controle_carregamento");
    notas.detalhe = Notas;
    notas.colunas = {{"CODIGO_BARRAS", QStringLiteral("Chave de acesso NF-e")},
                     {"NUMERO_NOTA", QStringLiteral("Número"), {}, true},
                     {"SERIE_NOTA", QStringLiteral("Série"), {}, true},
                     {"NOME_FORNECEDOR", QStringLiteral("Nome do Fornecedor"), {}, true},
                     {"VOLUME", QStringLiteral("Volumes"), {}, true},
                     {"TOTAL_NOTA", QStringLiteral("Total"), QStringLiteral(",0.00"), true}};
    // A scanner ending each key with Enter fills one row per key: the cursor stays on the key.
    notas.salto = [](int) { return 0; };
    notas.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Deseja realmente excluir a NF-e deste carregamento?");
    };

    forms::DeclaracaoGradeMovimento etiquetas;
    etiquetas.nome = QStringLiteral("dbit_controle_carregamento_produto");
    etiquetas.detalhe = Etiquetas;
    etiquetas.colunas = {{"SEQ", QStringLiteral("Seq"), {}, true},
                         {"CODIGO_BARRA", QStringLiteral("Código de Barras")},
                         {"VOLUME", QStringLiteral("Volume"), {}, true},
                         {"SERIE_NOTA_COMPRA", QStringLiteral("Série"), {}, true},
                         {"NUMERO_NOTA_COMPRA", QStringLiteral("Número"), {}, true}};
    // Column 0 of this grid is SEQ, so the cursor goes to column 1, the bar code, where the next
    // reading is expected.
    etiquetas.salto = [](int) { return 1; };
    etiquetas.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Desejas realmente excluir este código de barras?");
    };
    d.grades = {notas, etiquetas};
    return d;
}

// The base takes ownership of the record passed to it. The widgets are built before the data is
// wired because the handlers set in ligaDados select tabs and write into the total box.
Tfrmmov_controle_carregamento::Tfrmmov_controle_carregamento(QWidget* pai)
    : forms::JanelaMovimento(
          declara(), std::make_unique<RegistroCarregamento>(dm->Firebird, declara().registro),
          pai) {
    setObjectName(kTelaCarregamento);
    // The downcast holds because the record handed to the base a few lines above is a
    // RegistroCarregamento. The pointer is a plain view of an object the base owns.
    registroCarregamento_ = static_cast<RegistroCarregamento*>(&registro());
    registroCarregamento_->aoGravar = [this] { gravacaoAceita(); };
    registroCarregamento_->aoRecusar = [this] { desfazFechamento(); };
    carrega_dados_sessao();
    montaTela();
    ligaDados();
}

// Runs before the base destructor, while the record and its datasets can still be reached. A
// handler added in ligaDados that may fire during closing has to be emptied here as well, since it
// would work on a window already half destroyed.
Tfrmmov_controle_carregamento::~Tfrmmov_controle_carregamento() {
    // The family's closing still works the datasets: none of this window's handlers may run then.
    registroCarregamento_->aoGravar = nullptr;
    registroCarregamento_->aoRecusar = nullptr;
    cabecalho().afterOpen = nullptr;
    for (std::size_t i : {Notas, Etiquetas}) {
        db::ClientDataSet& l = registro().detalhe(i);
        l.afterOpen = nullptr;
        l.afterPost = nullptr;
        l.afterDelete = nullptr;
        l.afterScroll = nullptr;
        l.beforePost = nullptr;
        l.beforeDelete = nullptr;
    }
}

// Builds the header fields, the tabs, the extra buttons and the key handling. The edits are bound
// by column name to the header query, the joined name columns included.
void Tfrmmov_controle_carregamento::montaTela() {
    resize(900, 620);
    QVBoxLayout* janela = layoutJanela();
    auto* cab = new QVBoxLayout;
    cab->setSpacing(2);
    janela->insertLayout(1, cab);
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    adicionaLinha(
        cab,
        {{ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data),
          ui::combo("cbstatus", QStringLiteral("Status"), "STATUS", 150,
                    {kPreCarregamento, kCarregamento})}});
    adicionaLinha(
        cab,
        {{ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 70),
          ui::edit("edtnome_transportadora", QStringLiteral("Nome da Transportadora"),
                   "NOME_TRANSPORTADORA", 330)},
         {QStringLiteral("edttransportadora")}});
    adicionaLinha(
        cab,
        {{ui::edit("edttransp_redespacho", QStringLiteral("Redespacho"), "TRANSP_REDESPACHO", 70),
          ui::edit("edtnome_transp_redespacho",
                   QStringLiteral("Razão Social / Nome da Transportadora de Redespacho"),
                   "NOME_TRANSP_REDESPACHO", 330)},
         {QStringLiteral("edttransp_redespacho")}});
    auto* motorista = new QHBoxLayout;
    adicionaLinha(
        cab,
        {{ui::edit("edtnome_motorista", QStringLiteral("Nome do Motorista"), "NOME_MOTORISTA", 330)
              .maiusculas()
              .maximo(50)}});
    // Not bound to a column: the total is computed from the invoice rows and written by
    // mostraTotalVolumes.
    edttotal_volumes_ =
        exibicao(motorista, "edttotal_volumes", QStringLiteral("Total Volumes"), 90);
    motorista->addStretch();
    cab->addLayout(motorista);
    exibicoes_movimento(*this, {"edtnome_transportadora", "edtnome_transp_redespacho"});

    QTabWidget* abas =
        montaAbas(QStringLiteral("pgcontrole"),
                  {{QStringLiteral("tsnotas_fiscais"), QStringLiteral("Notas Fiscais")},
                   {QStringLiteral("tsprodutos"), QStringLiteral("Produtos")}});
    // The tabs take the place the invoice table has in the window's layout. This must come before
    // the tables move to their pages: once moved, indexOf would return -1 and Qt would append the
    // tabs at the end.
    janela->insertWidget(janela->indexOf(tabela(Notas)), abas);
    // addWidget gives the table a new parent, which takes it out of the window's own layout. The
    // cast relies on the pages having a QVBoxLayout.
    static_cast<QVBoxLayout*>(pagina(Notas)->layout())->addWidget(tabela(Notas));
    static_cast<QVBoxLayout*>(pagina(Etiquetas)->layout())->addWidget(tabela(Etiquetas));

    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    layoutNumero()->insertWidget(2, sbconsulta);
    liga_consulta_numero_movimento(*this, sbconsulta, [this] { sbconsultaClick(); });
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    layoutBotoes()->insertWidget(4, btnimprimir_);
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });
    connect(btnimprimir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnimprimirClick(); }); });

    // The edit permission is passed as a function, so it reflects the window's state at the moment
    // it is asked, not at the moment the window was built.
    codigos_ = new forms::CodigosCabecalho(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTelaCarregamento);
    codigos_->instala(referencias_carregamento());
    liga_teclas_consulta_movimento(*this);

    // A label row counts as typed once its code is.
    grade(Etiquetas).linhaIntocada = [this] {
        // Looks at the code alone, because a fresh row is never quite empty: onNewRecord has
        // already put 1 in QUANTIDADE.
        return texto_carregamento(registro().detalhe(Etiquetas).fieldByName("CODIGO_BARRA"))
            .isEmpty();
    };
    // Enter on a last row left empty ends the reading: the row goes and "Gravar" takes the focus.
    grade(Etiquetas).tecla = [this, antes = grade(Etiquetas).tecla](int k,
                                                                    Qt::KeyboardModifiers m) {
        db::ClientDataSet& l = registro().detalhe(Etiquetas);
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier &&
            l.state() == db::ClientDataSet::State::Insert &&
            texto_carregamento(l.fieldByName("CODIGO_BARRA")).isEmpty() &&
            l.fieldByName("SERIE_NOTA_COMPRA").isNull() &&
            l.fieldByName("NUMERO_NOTA_COMPRA").isNull()) {
            l.cancel();
            if (QWidget* g = campo(QStringLiteral("btngravar"))) {
                g->setFocus();
            }
            return true;
        }
        return antes ? antes(k, m) : false;
    };
}

QWidget* Tfrmmov_controle_carregamento::primeiroCampo() const {
    return campo(QStringLiteral("edttransportadora"));
}

// Hooks the window's rules to the datasets. Where a handler copies the earlier one into antes, it
// calls that first, so the family's own work is done before this window adds to it.
void Tfrmmov_controle_carregamento::ligaDados() {
    db::ClientDataSet& c = cabecalho();
    c.afterOpen = [this, antes = c.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // Opening another control brings the invoice tab back to the front, whatever tab the
        // previous one was left on.
        if (abas()) {
            selecionaAba(Notas);
        }
    };
    db::ClientDataSet& notas = registro().detalhe(Notas);
    notas.onNewRecord = [this, antes = notas.onNewRecord](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        // A new invoice row starts with the header's current status; gravacaoAceita aligns it
        // again if the status changes later.
        l.fieldByName("STATUS").setValue(cabecalho().fieldByName("STATUS").value());
    };
    notas.beforePost = [this](db::ClientDataSet& l) { confereNotaOutroControle(l); };
    // Wraps a handler so that the total is refreshed after it. It is a generic lambda because it
    // takes whatever handler it is given and keeps its own copy, one for afterPost and another for
    // afterDelete.
    const auto total = [this](auto antes) {
        return [this, antes](db::ClientDataSet& l) {
            if (antes) {
                antes(l);
            }
            mostraTotalVolumes();
        };
    };
    notas.afterPost = total(notas.afterPost);
    notas.afterDelete = total(notas.afterDelete);

    db::ClientDataSet& etiquetas = registro().detalhe(Etiquetas);
    etiquetas.onNewRecord = [antes = etiquetas.onNewRecord](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        l.fieldByName("QUANTIDADE").setValue(1);
    };
    etiquetas.beforePost = [this](db::ClientDataSet& l) { confereEtiqueta(l); };
    // Removing a label takes the lock first, as posting one does in confereEtiqueta; if the lock
    // throws, the deletion does not go on.
    etiquetas.beforeDelete = [this](db::ClientDataSet&) { bloqueiaRegistro(); };
    etiquetas.afterPost = [this, antes = etiquetas.afterPost](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        // Fires when the list holds 5, 10, 15 labels and so on. It looks at the list's size, not
        // at new rows, so correcting a label while there are 10 also saves.
        if (l.recordCount() > 0 && l.recordCount() % 5 == 0) {
            gravaParcial();
        }
    };
    for (db::ClientDataSet* l : {&notas, &etiquetas}) {
        l->afterOpen = [this, antes = l->afterOpen](db::ClientDataSet& ds) {
            if (antes) {
                antes(ds);
            }
            ligaCampos();
            mostraTotalVolumes();
        };
    }
    // The datasets may already be open when the window is wired, in which case no afterOpen has
    // run for these handlers yet; so both steps are done once by hand.
    ligaCampos();
    mostraTotalVolumes();
}

// The text handlers hang on the field objects, not on the dataset, and those are fetched only when
// the dataset is active. That is why this runs again after each opening.
void Tfrmmov_controle_carregamento::ligaCampos() {
    db::ClientDataSet& notas = registro().detalhe(Notas);
    if (notas.active()) {
        notas.fieldByName("CODIGO_BARRAS").onSetText = [this](db::Field& f, const QString& t) {
            chaveDigitada(f, t);
        };
    }
    db::ClientDataSet& etiquetas = registro().detalhe(Etiquetas);
    if (etiquetas.active()) {
        etiquetas.fieldByName("CODIGO_BARRA").onSetText = [this](db::Field& f, const QString& t) {
            etiquetaLida(f, t);
        };
    }
}

void Tfrmmov_controle_carregamento::mostraTotalVolumes() {
    // There is nothing to write into before montaTela has created the box, and nothing to
    // recompute while gravacaoAceita is posting only status changes.
    if (!edttotal_volumes_ || seguindoStatus_) {
        return;
    }
    db::ClientDataSet& notas = registro().detalhe(Notas);
    long long total = 0;
    if (notas.active() && !notas.isEmpty()) {
        // Sums over a clone so that the user's row in the grid does not move. A null volume adds
        // nothing: rows of 10, null and 5 show 15.
        db::ClientDataSet outras;
        outras.cloneCursor(notas);
        for (outras.first(); !outras.eof(); outras.next()) {
            const db::Field& v = outras.fieldByName("VOLUME");
            total += v.isNull() ? 0 : v.asInteger();
        }
    }
    edttotal_volumes_->setText(QString::number(total));
}

void Tfrmmov_controle_carregamento::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("EMISSAO").setValue(relogio().date());
    c.fieldByName("STATUS").setValue(kPreCarregamento);
    // A closing check passed for the previous control must not close the new one.
    fechando_ = false;
}

// Replaces the plain assignment of the key field: the key is stored only after the invoice is
// found and accepted, together with the columns that belong to it. A key not found or not yet
// accepted leaves the row blank, and confereNotaOutroControle drops such a new row when it is
// posted.
void Tfrmmov_controle_carregamento::chaveDigitada(db::Field& f, const QString& t) {
    db::ClientDataSet& l = registro().detalhe(Notas);
    const QString chave = t.trimmed();
    // Clears the key together with what was copied for it, so the row cannot show one invoice's
    // data beside another's key.
    const auto limpa = [&l, &f] {
        f.clear();
        for (const char* c : {"NUMERO_NOTA_COMPRA", "NUMERO_NOTA", "SERIE_NOTA", "NOME_FORNECEDOR",
                              "NOME_DESTINATARIO", "TOTAL_NOTA", "VOLUME", "PESO_LIQUIDO"}) {
            l.fieldByName(c).clear();
        }
    };
    if (chave.isEmpty()) {
        limpa();
        return;
    }
    // The duplicate check comes before the query, so a key read twice costs no database access.
    if (outra_linha_com(l, "CODIGO_BARRAS", chave)) {
        mostra_mensagem(
            QStringLiteral(
                "A NFe já se encontra lançada no Controle de Carregamento. Verifique..."),
            true);
    }
    db::Statement st(dm->Firebird, kSqlNotaPorChave);
    st.param("EMPRESA") = empresa_atual;
    st.param("CHAVE_ACESSO") = chave;
    st.execute();
    if (!st.next()) {
        st.close();
        limpa();
        mostra_mensagem(QStringLiteral("NFE não encontrada. Verifique!"));
        return;
    }
    // A null status is refused like any other than "Lançada". The statement is closed before the
    // message goes up.
    if (st.fieldByName("STATUS").isNull() ||
        st.fieldByName("STATUS").asString().trimmed() != QStringLiteral("Lançada")) {
        st.close();
        limpa();
        mostra_mensagem(QStringLiteral("NFE ainda não lançada. Verifique!"));
        return;
    }
    // NUMERO_NOTA_COMPRA is the link stored with the row and the value confereNotaOutroControle
    // searches by; the remaining columns are there for the grid, the total and the printed list.
    // The copy has to finish before the statement is closed.
    f.setValue(chave);
    const std::pair<const char*, const char*> colunas[] = {
        {"NUMERO_NOTA_COMPRA", "NUMERO"},
        {"NUMERO_NOTA", "NUMERO_NOTA_FISCAL"},
        {"SERIE_NOTA", "SERIE_NOTA_FISCAL"},
        {"NOME_FORNECEDOR", "NOME_FORNECEDOR"},
        {"NOME_DESTINATARIO", "NOME_DESTINATARIO"},
        {"TOTAL_NOTA", "TOTAL_NOTA"},
        {"VOLUME", "VOLUME"},
        {"PESO_LIQUIDO", "PESO_LIQUIDO"}};
    for (const auto& [campo, coluna] : colunas) {
        l.fieldByName(campo).setValue(st.fieldByName(coluna));
    }
    st.close();
}

// Runs before each post of an invoice row, including those gravacaoAceita makes to change the
// status. It lets an invoice belong to one control at a time, within the company.
void Tfrmmov_controle_carregamento::confereNotaOutroControle(db::ClientDataSet& l) {
    descarta_linha_vazia(l, "CODIGO_BARRAS");
    const db::Field& nota = l.fieldByName("NUMERO_NOTA_COMPRA");
    if (nota.isNull()) {
        return;
    }
    db::Statement st(dm->Firebird, kSqlOutroControle);
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = nota.value();
    st.execute();
    std::optional<int> outro;
    while (st.next() && !outro) {
        // The invoice's own control is no conflict. While editing control 12, rows for 12 and 15
        // give 15, and a row for 12 alone gives none.
        if (const int n = st.field(0).asInteger(); n != registro().numero()) {
            outro = n;
        }
    }
    st.close();
    if (!outro) {
        return;
    }
    mostra_mensagem(
        QStringLiteral("A NFe informada já se encontra lançada no controle de carregamento: ") +
        QString::number(*outro));
    // Puts the cursor back on the key column, ready for another reading, then discards the row.
    // The throw stops the post that called this handler.
    grade(Notas).vaiParaColuna(0);
    l.cancel();
    throw Abort();
}

// Checks one scanned label in order: not read before, well formed, its invoice in this load, its
// volume within the invoice's count. The row is filled only after the last check, so a refused
// label changes nothing in it. The messages called with true must not return, since the code below
// them uses what they guard.
void Tfrmmov_controle_carregamento::etiquetaLida(db::Field& f, const QString& t) {
    if (t.trimmed().isEmpty()) {
        return;  // the cell keeps what it had
    }
    db::ClientDataSet& l = registro().detalhe(Etiquetas);
    // This form of the code is both what is stored and what is compared, so the duplicate check
    // and the saved value agree.
    const QString lido = CodigoLidoEtiqueta(t);
    if (outra_linha_com(l, "CODIGO_BARRA", lido)) {
        mostra_mensagem(
            QStringLiteral("O Código de barras \"") + lido +
                QStringLiteral("\" já encontra-se lançado neste carregamento. Verifique!!!"),
            true);
    }
    const std::optional<EtiquetaVolume> e = le_etiqueta_volume(t);
    if (!e) {
        // The lines below read through e, so they depend on this call leaving the method when the
        // label could not be parsed.
        mostra_mensagem(mensagem_etiqueta_invalida(t), true);
    }
    // The NF-e of the label among the control's, its series and number compared as numbers.
    std::optional<long long> volumes;
    {
        db::ClientDataSet notas;
        notas.cloneCursor(registro().detalhe(Notas));
        // An unset result means the invoice is not in the load; 0 means it is there without a
        // volume count. The two lead to different messages. The loop stops at the first match, and
        // the clone keeps the invoice grid where it was.
        for (notas.first(); !notas.eof() && !volumes; notas.next()) {
            if (mesma_nota_carregamento(texto_carregamento(notas.fieldByName("SERIE_NOTA")),
                                        texto_carregamento(notas.fieldByName("NUMERO_NOTA")),
                                        e->serie, e->numero)) {
                volumes = notas.fieldByName("VOLUME").isNull()
                              ? 0
                              : notas.fieldByName("VOLUME").asInteger();
            }
        }
    }
    if (!volumes) {
        mostra_mensagem(
            QStringLiteral("A nota fiscal \"") + e->numero + QStringLiteral("/") + e->serie +
                QStringLiteral("\" ainda não foi lançada neste carregamento. Verifique!!!"),
            true);
    }
    // Here VOLUME means two things: on an invoice row it is the number of volumes, on a label it
    // is which volume this is. For an invoice of 2, label 2 passes and label 3 is refused.
    if (*volumes < e->volume) {
        mostra_mensagem(
            QStringLiteral("O volume lido é maior que o número de volumes da nota fiscal:") +
                obtem_quebra_linha() + QStringLiteral("volume lido: ") +
                QString::number(e->volume) + obtem_quebra_linha() +
                QStringLiteral("volumes da nota fiscal: ") + QString::number(*volumes) +
                obtem_quebra_linha_dupla() + QStringLiteral("Verifique..."),
            true);
    }
    f.setValue(lido);
    l.fieldByName("VOLUMES_PRODUTO").setValue(1);
    l.fieldByName("VOLUME").setValue(e->volume);
    l.fieldByName("QUANTIDADE").setValue(1);
    // Stored as numbers, so "001" becomes 1. The fallback 0 is not reached here: the match above
    // already needed both texts to read as whole numbers.
    l.fieldByName("SERIE_NOTA_COMPRA")
        .setValue(static_cast<int>(numero_texto_carregamento(e->serie).value_or(0)));
    l.fieldByName("NUMERO_NOTA_COMPRA")
        .setValue(static_cast<int>(numero_texto_carregamento(e->numero).value_or(0)));
}

// Last check before a label row is posted. The lock comes at the end, so a row dropped or refused
// does not take it.
void Tfrmmov_controle_carregamento::confereEtiqueta(db::ClientDataSet& l) {
    descarta_linha_vazia(l, "CODIGO_BARRA");
    const db::Field& quantidade = l.fieldByName("QUANTIDADE");
    if (quantidade.isNull() || quantidade.asFloat() <= 0) {
        mostra_mensagem(
            QStringLiteral("Quantidade do Produto não Informado ou Inválido. Verifique..."), true);
    }
    if (l.fieldByName("VOLUME").isNull()) {
        mostra_mensagem(QStringLiteral("Volume do Produto não Informado ou Inválido. Verifique..."),
                        true);
    }
    bloqueiaRegistro();
}

// Every fifth label the control goes to the database, so a long reading is not lost.
void Tfrmmov_controle_carregamento::gravaParcial() {
    // A closing check passed by a save that never went through closes nothing here.
    fechando_ = false;
    // The header goes first: pending edits are posted so that they are part of this save. This
    // method calls neither valida nor antesGravar itself, so the user is not asked about closing
    // in the middle of a reading.
    db::ClientDataSet& c = cabecalho();
    if (editando_carregamento(c)) {
        c.post();
    }
    bloqueiaRegistro();
    registro().libera();
    // On a refusal aoRecusar has nothing to undo, since fechando_ was cleared above. The labels
    // stay in the dataset for the next save.
    if (!registro().grava()) {
        return;
    }
    // A control saved for the first time may only now have its number, so the global and the
    // number box are brought in line with the record.
    numero_documento = registro().numero();
    if (auto* numero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")))) {
        numero->setText(QString::number(numero_documento));
        numero->setModified(false);
    }
}

// Gathers the required fields in the order they are to be checked. The Data entry carries its
// whole message, while the others carry just the field's label.
void Tfrmmov_controle_carregamento::valida() {
    db::ClientDataSet& c = cabecalho();
    std::vector<CampoObrigatorio> campos{
        {CampoObrigatorio::Codigo, "TRANSPORTADORA", "edttransportadora",
         QStringLiteral("Transportadora")},
        {CampoObrigatorio::Data, "EMISSAO", "edtemissao",
         QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique...")}};
    // The driver signs the closed list, so the name is demanded only when the header's status is
    // already "Carregamento".
    if (texto_carregamento(c.fieldByName("STATUS")) == kCarregamento) {
        campos.push_back({CampoObrigatorio::Texto, "NOME_MOTORISTA", "edtnome_motorista",
                          QStringLiteral("Nome do Motorista")});
    }
    campos.push_back({CampoObrigatorio::Texto, "STATUS", "cbstatus", QStringLiteral("Status")});
    confere_obrigatorios(*this, campos);
}

void Tfrmmov_controle_carregamento::antesGravar() {
    // Cleared before asking, so an earlier attempt cannot carry over. Answering no leaves it false
    // and the save goes on with the status unchanged.
    fechando_ = false;
    if (mostra_confirmacao(QStringLiteral("Deseja fechar o carregamento?"))) {
        VerificaFechamento();
    }
}

// Decides whether the load may be closed: there must be labels, there must be invoices, and each
// invoice must have as many labels as volumes. A failure ends in a message called with true,
// before fechando_ is set, so the flag means that the whole check passed.
void Tfrmmov_controle_carregamento::VerificaFechamento() {
    db::ClientDataSet& etiquetas = registro().detalhe(Etiquetas);
    db::ClientDataSet& notas = registro().detalhe(Notas);
    if (etiquetas.isEmpty()) {
        // Brings up the tab where the missing data is typed before the message appears.
        selecionaAba(Etiquetas);
        mostra_mensagem(QStringLiteral("Informe os produtos/etiquetas."), true);
    }
    std::vector<QString> chaves;
    {
        db::ClientDataSet l;
        l.cloneCursor(notas);
        for (l.first(); !l.eof(); l.next()) {
            if (const QString k = texto_carregamento(l.fieldByName("CODIGO_BARRAS"));
                !k.isEmpty()) {
                chaves.push_back(k);
            }
        }
    }
    if (chaves.empty()) {
        selecionaAba(Notas);
        mostra_mensagem(QStringLiteral("Informe as notas fiscais!!!"), true);
    }
    std::vector<VolumesNota> volumes = volumes_notas(chaves);
    // The two totals only feed the message; the decision is taken invoice by invoice. With 3 and 2
    // expected but 2 and 3 read, both totals are 5, yet both invoices are listed.
    long long esperados = 0;
    for (const VolumesNota& v : volumes) {
        esperados += v.esperado;
    }
    long long lidos = 0;
    {
        db::ClientDataSet l;
        l.cloneCursor(etiquetas);
        for (l.first(); !l.eof(); l.next()) {
            ++lidos;
            const QString serie = texto_carregamento(l.fieldByName("SERIE_NOTA_COMPRA"));
            const QString numero = texto_carregamento(l.fieldByName("NUMERO_NOTA_COMPRA"));
            for (VolumesNota& v : volumes) {
                if (mesma_nota_carregamento(v.serie, v.numero, serie, numero)) {
                    ++v.lido;
                    // A label counts for one invoice only, the first that matches.
                    break;
                }
            }
        }
    }
    QStringList diferencas;
    for (const VolumesNota& v : volumes) {
        if (v.esperado != v.lido) {
            diferencas << v.numero + QStringLiteral("/") + v.serie +
                              QStringLiteral(" - Volumes Nota: ") + QString::number(v.esperado) +
                              QStringLiteral("; Volumes Etiquetas: ") + QString::number(v.lido) +
                              QStringLiteral(";");
        }
    }
    if (!diferencas.isEmpty()) {
        mostra_mensagem(
            QStringLiteral(
                "As seguintes notas fiscais estão com diferença nas quantidades de volumes: \n") +
                diferencas.join(QLatin1Char('\n')) +
                QStringLiteral("\n\nTotal de volumes das notas fiscais: ") +
                QString::number(esperados) + QStringLiteral("\nTotal de volumes das bipados: ") +
                QString::number(lidos),
            true);
    }
    // Closed only as the save is written, once the password and the lock let it through.
    fechando_ = true;
}

// Called by RegistroCarregamento::grava just before the base writes. Besides closing the control
// when the check passed, it aligns the invoice rows with the header's status on each save, partial
// ones included.
void Tfrmmov_controle_carregamento::gravacaoAceita() {
    db::ClientDataSet& c = cabecalho();
    if (fechando_) {
        // Kept so that desfazFechamento can restore it if the database refuses the write.
        statusAntes_ = texto_carregamento(c.fieldByName("STATUS"));
        if (!editando_carregamento(c)) {
            c.edit();
        }
        c.fieldByName("STATUS").setValue(kCarregamento);
        c.post();
    }
    // The rows follow their control's status, as the database does for stored ones.
    db::ClientDataSet& notas = registro().detalhe(Notas);
    // Read after the header was posted, so a control being closed passes the new status to its
    // rows.
    const db::Value status = c.fieldByName("STATUS").value();
    // The volumes do not change here: one sum at the end, not one per row.
    seguindoStatus_ = true;
    try {
        for (notas.first(); !notas.eof(); notas.next()) {
            // Rows that already agree are left alone and so are not marked as changed. The loop
            // moves the real cursor, not a clone, because it edits the rows.
            if (notas.fieldByName("STATUS").value() != status) {
                notas.edit();
                notas.fieldByName("STATUS").setValue(status);
                notas.post();
            }
        }
    } catch (...) {
        // Posting a row runs confereNotaOutroControle, which can throw. Without this reset the
        // total box would stay frozen after such a failure.
        seguindoStatus_ = false;
        throw;
    }
    seguindoStatus_ = false;
}

void Tfrmmov_controle_carregamento::desfazFechamento() {
    if (!fechando_) {
        return;
    }
    // Nothing was stored: the control stays as it was before the closing check.
    fechando_ = false;
    db::ClientDataSet& c = cabecalho();
    if (!editando_carregamento(c)) {
        c.edit();
    }
    // An ordinary save never gets this far, so statusAntes_ always holds the value gravacaoAceita
    // kept for this same closing attempt.
    c.fieldByName("STATUS").setValue(statusAntes_);
    c.post();
}

// A label read and not yet moved off is no label of the load until its row is finished.
bool Tfrmmov_controle_carregamento::descartaLinhaAoGravar(std::size_t detalhe) const {
    return detalhe == Etiquetas;
}

void Tfrmmov_controle_carregamento::aposGravar() {
    // gravacaoAceita leaves the flag set, which is how this step knows that the save just finished
    // also closed the control. It is cleared before the message, so the next save starts afresh.
    if (fechando_) {
        fechando_ = false;
        mostra_mensagem(QStringLiteral("Carregamento ") + QString::number(registro().numero()) +
                        QStringLiteral(" gravado com sucesso."));
    }
    // Every completed save ends here, closing or not; the print routine asks before it prints.
    btnimprimirClick();
}

void Tfrmmov_controle_carregamento::sbconsultaClick() {
    // Opens the search window by the name under which registra_telas_carregamento registers it.
    consultaNumero(QStringLiteral("frmcons_controle_carregamento"));
}

void Tfrmmov_controle_carregamento::btnexcluirClick() {
    // Kept in a local and captured by value, so the row deletions below do not depend on what the
    // record's number is by the time they run.
    const int n = registro().numero();
    // The control is read again before anything is asked, so the user confirms the deletion of
    // what is stored now and not of an older screen. If it is gone, the window is cleared and
    // nothing else happens.
    if (!releGravado()) {
        mostra_aviso_exclusao_invalida(QStringLiteral("Controle de Carregamento"));
        btnlimparClick();
        return;
    }
    mostraGravado();
    if (mostra_confirmacao(QStringLiteral("Deseja realmente excluir o documento?"))) {
        // If the lock cannot be had, the window is cleared and the error goes on to the caller,
        // before any deletion.
        try {
            bloqueiaRegistro();
            registro().libera();
        } catch (...) {
            btnlimparClick();
            throw;
        }
        // Labels, NF-e rows and header go together or not at all.
        EtapasGravacao etapas;
        // Deletes the labels first and the NF-e rows next, ahead of the header. The statements use
        // the connection's default transaction instead of one of their own, which is what lets
        // them stand or fall with the header.
        etapas.antesAplicar = [n](std::size_t) {
            for (const char* sql : {"DELETE FROM MOV_IT_CONTROLE_CARREG_PROD WHERE EMPRESA = "
                                    ":EMPRESA AND NUMERO = :NUMERO",
                                    "DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE EMPRESA = "
                                    ":EMPRESA AND NUMERO = :NUMERO"}) {
                db::Statement st(dm->Firebird, sql, &dm->Firebird.defaultTransaction());
                st.param("EMPRESA") = empresa_atual;
                st.param("NUMERO") = n;
                st.execute();
            }
        };
        cabecalho().deleteRecord();
        salva_alteracoes(dm->Firebird, {&cabecalho()}, RepeticaoGravacao{1}, etapas);
    }
    // Reached whether the deletion was confirmed or declined, so the window ends up cleared in
    // both cases.
    btnlimparClick();
}

// Serves the button and the end of a save. It opens the control again by number, so the list shows
// what is stored and not what is being typed.
void Tfrmmov_controle_carregamento::btnimprimirClick() {
    numero_documento = registro().numero();
    // A number below 1 is no control and short-circuits the test, so nothing is opened for it.
    if (numero_documento < 1 ||
        !registro().abre({db::Value(empresa_atual), db::Value(numero_documento)})) {
        mostra_mensagem(
            QStringLiteral("Controle de Carregamento não Informado ou Inexistente. Verifique..."));
        btnlimparClick();
        return;
    }
    mostraGravado();
    if (!mostra_confirmacao(QStringLiteral("Deseja imprimir o controle de carregamento?"))) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    DadosLista d;
    d.empresa = dm->qryempresa.active() ? texto_carregamento(dm->qryempresa.fieldByName("NOME"))
                                        : QString();
    d.numero = QString::number(registro().numero());
    d.transportadora = texto_carregamento(c.fieldByName("TRANSPORTADORA")) + QStringLiteral(" - ") +
                       texto_carregamento(c.fieldByName("NOME_TRANSPORTADORA"));
    // Without a second carrier the line stays blank; otherwise it reads code and name, such as "12
    // - NAME".
    d.redespacho = c.fieldByName("TRANSP_REDESPACHO").isNull()
                       ? QString()
                       : texto_carregamento(c.fieldByName("TRANSP_REDESPACHO")) +
                             QStringLiteral(" - ") +
                             texto_carregamento(c.fieldByName("NOME_TRANSP_REDESPACHO"));
    d.motorista = texto_carregamento(c.fieldByName("NOME_MOTORISTA"));
    d.fechado = texto_carregamento(c.fieldByName("STATUS")) == kCarregamento;
    mostra_destino(this, [](TfrmDestino& destino) {
        // The cbdos option is switched off and locked for this list, whatever state the dialog
        // starts with.
        destino.cbdos->setChecked(false);
        destino.cbdos->setEnabled(false);
    });
    titulo_tela_atual = windowTitle();
    // The dialog's choice comes back in a global, so it is copied right after the dialog closes,
    // before other code can change it.
    const int destino = contador_linhas_impressao;
    // The printer set-up first prints nothing of this list.
    if (destino != 1 && destino != 2) {
        return;
    }
    std::unique_ptr<report::Report> r = monta_lista(d);
    auto linhas = forms::linhas_relatorio(registro().detalhe(Notas));
    // The report and the job keep plain pointers: linhas owns the rows and r owns the report. Both
    // must live until emite_relatorio has returned, so neither may be released or moved earlier.
    r->source = linhas.get();
    // A control without invoice rows still prints, with its heading and totals.
    r->printWhenEmpty = true;
    report::Job job;
    job.reports = {r.get()};
    forms::emite_relatorio(std::move(job), destino, kTituloCarregamento, this);
}

void registra_telas_carregamento() {
    // The window is created when the factory is called, not at registration, so each opening gets
    // a new one owned by the caller.
    registerScreen(kTelaCarregamento, kTituloCarregamento,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_controle_carregamento>(pai);
                   });
    registerScreen(QStringLiteral("frmcons_veiculo_transportadora"),
                   QStringLiteral("Consulta dos Veículos da Transportadora"),
                   cria_consulta_veiculo_transportadora);
    registerScreen(QStringLiteral("frmcons_controle_carregamento"),
                   QStringLiteral("Consulta do Controle de Carregamento"),
                   cria_consulta_controle_carregamento);
}

}  // namespace zx::transporte
