/*
 * Lists the company's service orders in a forms::JanelaConsulta and exports them to CSV. The
 * window composes its SQL in two ways: consultaPropria for the opening, textoSelecao with condicao
 * for later searches. abrindo_ selects between them from antesDaConsulta until the first showEvent
 * ends, and parametros reads it too, because the opening has no search value to bind. The checked
 * status radio drives both condicao and parametros, which must branch alike. The export walks the
 * same dataset as the grid, pulling in further packets until none comes.
 */
#include "service_orders/ucons_ordem_servico.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>

#include <string>

namespace zx::ordem_servico {
namespace {

// Positions in the declaration's modos list, passed to caixaModo and compared with modoAtual; the
// two orders have to change together.
enum ModoConsultaOs { kModoClienteOs = 0, kModoEmissaoOs = 1, kModoEquipamentoOs = 2 };

// Used for the declaration's minimum and for the FIRST of the opening query, so the two can't
// drift apart.
const int kPrimeiraPaginaOs = 19;
// Index of "Atrasadas" in kFiltrosStatusOs and so also its radio id; a status inserted before it
// moves this number.
const int kFiltroAtrasadasOs = 5;
// Orders open longer than this since their emission are late.
const int kDiasAtrasoOs = 15;

// The status radio: caption and the STATUS it lists ("Todas": every one; "Atrasadas": its own
// rule).
const char* const kFiltrosStatusOs[] = {"Todas",    "Aberta",  "Cancelada",
                                        "Faturada", "Fechada", "Atrasadas"};

// Shared by both query forms, so each must offer the aliases O, CL and E. The number goes out as
// CADASTRO, the name the grid columns, the sort fields and the CSV use for it.
const char* const kColunasOrdemOs =
    "O.NUMERO AS CADASTRO, O.EMISSAO, CL.NOME AS NOME_CLIENTE, O.DESCRICAO, "
    "E.DESCRICAO AS DESCRICAO_EQUIPAMENTO, O.STATUS";
// Outer joins keep an order that has no customer or equipment on file. Equipment is matched within
// the order's company, the person by code alone.
const char* const kJuncoesOs =
    " LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = O.CLIENTE"
    " LEFT OUTER JOIN CAD_EQUIPAMENTO E ON E.EMPRESA = O.EMPRESA AND E.CADASTRO = O.EQUIPAMENTO";

// The CSV columns, in the grid's order.
const char* const kCamposCsvOs[] = {
    "CADASTRO", "EMISSAO", "NOME_CLIENTE", "DESCRICAO", "DESCRICAO_EQUIPAMENTO", "STATUS"};

// No selecao is set here, because the window overrides textoSelecao; the field names in the
// columns and modes must match the aliases in kColunasOrdemOs.
forms::DeclaracaoConsulta declaracao_ordens_servico() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_ordem_servico");
    c.sem_novo = true;  // the documents are made in their own windows
    c.titulo = QStringLiteral("Consulta das Ordens de Serviço");
    c.tabela = "MOV_ORDEM_SERVICO";
    c.por_empresa = true;
    c.expressao_empresa = "O.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "O.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Cliente");
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 70},
                 {"NOME_CLIENTE", c.titulo_descricao, 230},
                 {"DESCRICAO", QStringLiteral("Descrição da Ordem de Serviço"), 220},
                 {"DESCRICAO_EQUIPAMENTO", QStringLiteral("Equipamento"), 130},
                 {"STATUS", QStringLiteral("Status"), 90}};
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data Emissão ( F3 )",
                                        Qt::Key_F3, "O.EMISSAO", "EMISSAO", "CL.NOME, O.NUMERO",
                                        "NOME_CLIENTE;CADASTRO", 10);
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {
        forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2, "CL.NOME",
                             "NOME_CLIENTE", "O.EMISSAO, O.NUMERO", "EMISSAO;CADASTRO", 80),
        emissao,
        forms::modo_pesquisa("cbequipamento", "Pesquisar pelo Equipamento ( F4 )", Qt::Key_F4,
                             "E.DESCRICAO", "DESCRICAO_EQUIPAMENTO", "CL.NOME, O.EMISSAO, O.NUMERO",
                             "NOME_CLIENTE;EMISSAO;CADASTRO", 50)};
    c.descricao_inicial = false;
    // The window's own typing rule (a letter always searches the customer).
    c.digito_troca_campo = false;
    c.minimo_registros = kPrimeiraPaginaOs;
    c.minimo_abertura = 0;
    return c;
}

// True for one unaccented letter or digit: "7" and "b" pass, while "é", the carriage return of
// Enter and the empty text of an arrow key don't.
bool letra_ou_digito_os(const QString& t) {
    if (t.size() != 1) {
        return false;
    }
    const ushort u = t[0].unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

class Tfrmcons_ordem_servico : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_ordem_servico(QWidget* pai)
        : forms::JanelaConsulta(declaracao_ordens_servico(), pai) {
        auto* grupo = new QGroupBox(QStringLiteral(" Filtrar Somente "), this);
        grupo->setObjectName(QStringLiteral("rgstatus"));
        auto* linha = new QHBoxLayout(grupo);
        status_ = new QButtonGroup(this);
        for (int i = 0; i < static_cast<int>(std::size(kFiltrosStatusOs)); ++i) {
            auto* r = new QRadioButton(QString::fromLatin1(kFiltrosStatusOs[i]), grupo);
            r->setObjectName(QStringLiteral("rgstatus_%1").arg(i));
            // The id equals the index in kFiltrosStatusOs, which lets parametros use checkedId as
            // a subscript.
            status_->addButton(r, i);
            linha->addWidget(r);
        }
        status_->button(0)->setChecked(true);
        corpo()->insertWidget(1, grupo);
        connect(status_, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { statusClick(); }); });

        // The equipment search belongs to the technical-assistance callers only.
        const bool equipamento = filtro_relatorio == QLatin1String("EQUIPAMENTO");
        caixaModo(kModoEquipamentoOs)->setVisible(equipamento);
        caixaModo(kModoEquipamentoOs)->setEnabled(equipamento);

        auto* gerar = new QPushButton(QStringLiteral("Gerar Arquivo"), this);
        gerar->setObjectName(QStringLiteral("btngerar_arquivo"));
        // In a dialog an auto-default button can be pressed by Enter, which here would start an
        // export while the user is searching.
        gerar->setAutoDefault(false);
        if (auto* botoes =
                qobject_cast<QBoxLayout*>(corpo()->itemAt(corpo()->count() - 1)->layout())) {
            // Goes in before the row's last item, which keeps its place at the end: in a row of
            // four, the new button takes index 3.
            botoes->insertWidget(botoes->count() - 1, gerar);
        }
        connect(gerar, &QPushButton::clicked, this,
                [this] { executa([this] { btngerar_arquivoClick(); }); });
    }

protected:
    void antesDaConsulta() override {
        // The lookup starts on the latest orders whatever the caller typed.
        texto_retorno.clear();
        // From here until the first show is over, consultaPropria answers with the opening query
        // and parametros leaves PESQUISA alone.
        abrindo_ = true;
    }

    std::string textoSelecao() const override {
        return std::string("SELECT ") + kColunasOrdemOs + " FROM MOV_ORDEM_SERVICO O" + kJuncoesOs;
    }

    // The text goes into both query forms, inside the subquery in the opening one, so it may name
    // nothing but the alias O. "Todas" adds nothing to the base condition, which leaves out the
    // replaced versions.
    std::string condicao() const override {
        std::string c = "O.STATUS <> 'Alterada'";
        const int filtro = status_->checkedId();
        if (filtro == kFiltroAtrasadasOs) {
            // Strictly more than 15 days: an open order emitted 15 days ago isn't late yet, one
            // emitted 16 days ago is.
            c += " AND O.STATUS = 'Aberta' AND DATEDIFF(DAY FROM O.EMISSAO TO :DATA_ATUAL) > " +
                 std::to_string(kDiasAtrasoOs);
        } else if (filtro > 0) {
            c += " AND O.STATUS = :STATUS";
        }
        return c;
    }

    // The opening: the 19 highest numbers, read down the number index before any join.
    std::string consultaPropria() const override {
        // Empty once the opening is over, which leaves the search to textoSelecao and condicao.
        if (!abrindo_) {
            return {};
        }
        // Filter and descending order must sit inside the subquery with FIRST. Filtering outside
        // would act on 19 rows already cut and could leave fewer, and without the inner order the
        // 19 wouldn't be the highest numbers. The outer level reuses the alias O, so the shared
        // columns and joins fit unchanged.
        return std::string("SELECT ") + kColunasOrdemOs + " FROM (SELECT FIRST " +
               std::to_string(kPrimeiraPaginaOs) +
               " O.EMPRESA, O.NUMERO, O.EMISSAO, O.CLIENTE, O.DESCRICAO, O.EQUIPAMENTO, O.STATUS"
               " FROM MOV_ORDEM_SERVICO O WHERE O.EMPRESA = :EMPRESA AND " +
               condicao() + " ORDER BY O.EMPRESA DESC, O.NUMERO DESC) O" + kJuncoesOs;
    }

    // Follows the branches of condicao: DATA_ATUAL for the late orders, STATUS for a named status,
    // neither for "Todas". A parameter is bound just where the text contains it.
    void parametros(db::Provider& p) const override {
        const int filtro = status_->checkedId();
        if (filtro == kFiltroAtrasadasOs) {
            p.param("DATA_ATUAL") = QDate::currentDate();
        } else if (filtro > 0) {
            p.param("STATUS") = QString::fromLatin1(kFiltrosStatusOs[filtro]);
        }
        if (!abrindo_ && modoAtual() == kModoEmissaoOs) {
            // Typed "dd/mm/yyyy", or a row's own value when paging.
            const QString t = texto_retorno.trimmed();
            // The typed form is tried first; otherwise the first ten characters are read as ISO,
            // so "yyyy-mm-ddThh:mm:ss" loses its time part. If both fail, the first day of year 1
            // is bound, which lies before the real emissions and still gives the query a valid
            // date.
            QDate d = ui::leData(t).value_or(QDate());
            if (!d.isValid()) {
                d = QDate::fromString(t.left(10), Qt::ISODate);
            }
            p.param("PESQUISA") = d.isValid() ? d : QDate(1, 1, 1);
        }
    }

    QString ajustaPesquisa(int m, const QString& t) override {
        // Customer and equipment texts pass unchanged; an emission text goes through the date
        // check, with the message for a missing or invalid date.
        if (m != kModoEmissaoOs) {
            return t;
        }
        return data_pesquisa_consulta(
            t, QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
    }

    void showEvent(QShowEvent* e) override {
        forms::JanelaConsulta::showEvent(e);
        // Runs after the base has handled the show, and just once per opening. The flag falls
        // last, so a query started by either call before it would still count as the opening.
        if (abrindo_) {
            escolhe_mais_recente_consulta(dataSet());
            abrindo_ = false;
        }
    }

    // A typed letter always searches the customer; a digit the number, unless the date is searched.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* w = qobject_cast<QWidget*>(alvo);
            auto* k = static_cast<QKeyEvent*>(evento);
            // Shift and the keypad flag are ignored, so capitals and keypad digits count as
            // typing; Ctrl or Alt stays in mods and keeps shortcuts out of the rule below.
            const auto mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            // Keys for widgets of another window, such as a message box, don't touch the search
            // boxes.
            if (w && w->window() == this && mods == Qt::NoModifier &&
                letra_ou_digito_os(k->text())) {
                if (k->text()[0].isDigit()) {
                    // With emission ticked the digit begins a date, so the boxes stay. Otherwise
                    // both others are cleared, and with no box ticked the search goes by number.
                    if (!caixaModo(kModoEmissaoOs)->isChecked()) {
                        caixaModo(kModoClienteOs)->setChecked(false);
                        caixaModo(kModoEquipamentoOs)->setChecked(false);
                    }
                } else if (!caixaModo(kModoClienteOs)->isChecked()) {
                    caixaModo(kModoClienteOs)->setChecked(true);
                    caixaModo(kModoEmissaoOs)->setChecked(false);
                    caixaModo(kModoEquipamentoOs)->setChecked(false);
                }
            }
        }
        // The key still goes on to the base, after the boxes have changed, so the base meets it
        // with the new search already selected.
        return forms::JanelaConsulta::eventFilter(alvo, evento);
    }

private:
    // Direction and text are reset before the query, so the new filter is listed from its start
    // and not from the last searched text.
    void statusClick() {
        ordem_consulta = QStringLiteral("Crescente");
        texto_retorno.clear();
        executa_consulta();
        grade()->setFocus();
    }

    // One line of the current row: each field as the grid shows it followed by ";". A ";" inside
    // a field would shift the columns after it: it is written as ",".
    std::string linhaCsv() {
        QString linha;
        for (const char* campo : kCamposCsvOs) {
            const db::Field& f = dataSet().fieldByName(campo);
            // With "Silva; Filho" as the customer, the line carries "Silva, Filho;" and the later
            // columns keep their place. The date is formatted apart, to match the grid instead of
            // the field's raw text.
            QString valor =
                std::string(campo) == "EMISSAO" ? ui::formataData(f.asDate()) : f.asString();
            linha += valor.replace(QLatin1Char(';'), QLatin1Char(',')) + QLatin1Char(';');
        }
        // Converted at the end, so the size the caller checks is in bytes of the file. Six fields
        // give six semicolons, the last one right before the line end.
        return db::toWin1252(linha + QStringLiteral("\r\n"));
    }

    void btngerar_arquivoClick() {
        if (!mostra_confirmacao(
                QStringLiteral("Deseja realmente gerar um arquivo CSV dos dados em tela?"))) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Gerando arquivo. Aguarde..."), true);
        const QString pasta =
            dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString().trimmed();
        // Kept in a global that the open and the messages below also use, so the path shown is the
        // path written.
        fiscal::caminho_arquivo_auxiliar = caminho_csv_ordens_servico(pasta, QDate::currentDate());
        QFile arquivo(fiscal::caminho_arquivo_auxiliar);
        // The name holds just the day, so a second export on the same day replaces the first.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The progress bar must be closed before the throw, since nothing after it in this
            // method runs.
            finaliza_barra_progresso();
            mostra_erro(arquivo.errorString() + QStringLiteral(": ") +
                        fiscal::caminho_arquivo_auxiliar);
            throw Abort();
        }
        auto& ds = dataSet();
        // With no rows the loop is skipped: the file is created empty and the closing message
        // still appears.
        if (ds.active() && !ds.isEmpty()) {
            // Back to the first row without the paging reading backwards from it.
            consulta_em_andamento = true;
            ds.first();
            consulta_em_andamento = false;
            for (;;) {
                const std::string l = linhaCsv();
                // A short count, as on a full disk, is treated like an outright failure.
                if (arquivo.write(l.data(), static_cast<qint64>(l.size())) !=
                    static_cast<qint64>(l.size())) {
                    finaliza_barra_progresso();
                    mostra_erro(arquivo.errorString() + QStringLiteral(": ") +
                                fiscal::caminho_arquivo_auxiliar);
                    throw Abort();
                }
                const int atual = ds.recNo();
                if (atual < ds.recordCount()) {
                    ds.next();
                    continue;
                }
                // Past the rows loaded: the lookup's paging brings the next packet and steps on.
                ds.last();
                // With 19 rows loaded, rows 1 to 18 advance by next. At row 19 last asks for more:
                // if the position becomes 20 the loop goes on, if it is still 19 there was no
                // further packet and the loop ends.
                if (ds.recNo() <= atual) {
                    break;
                }
            }
        }
        arquivo.close();
        finaliza_barra_progresso();
        mostra_mensagem(QStringLiteral("Arquivo gerado com sucesso em: ") +
                        fiscal::caminho_arquivo_auxiliar);
    }

    QButtonGroup* status_ = nullptr;
    bool abrindo_ = false;
};

}  // namespace

QString caminho_csv_ordens_servico(const QString& pasta, const QDate& dia) {
    // Only the date's digits and "_" go into the name: nothing of it can leave the folder.
    const QString nome = QStringLiteral("ordens_servico_") +
                         ui::formataData(dia).replace(QLatin1Char('/'), QLatin1Char('_')) +
                         QStringLiteral(".csv");
    // An empty folder setting makes the path relative to the program's current directory.
    return QDir(pasta).filePath(nome);
}

std::unique_ptr<QDialog> cria_consulta_ordem_servico(QWidget* pai) {
    return std::make_unique<Tfrmcons_ordem_servico>(pai);
}

void registra_consulta_ordem_servico() {
    registerScreen(QStringLiteral("frmcons_ordem_servico"),
                   QStringLiteral("Consulta das Ordens de Serviço"), cria_consulta_ordem_servico);
}

}  // namespace zx::ordem_servico
