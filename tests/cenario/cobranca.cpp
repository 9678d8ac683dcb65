#include "cenario/cobranca.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/banking/janela_retorno_teste.h"
#include "finance/receivables/fixture_receber.h"
#include "platform/ui/modelo_grade.h"
#include "support/cnab/programas_cnab.h"
#include "support/consultas.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace zx::test::cenario {
namespace {

// A boleto of the batch as the clerk saw it in the grid.
struct Enviado {
    QString nosso_numero;
    int centavos = 0;
};

// This workstation's folders under the scenario's billing folder, and what it has sent and read.
struct Cobranca {
    QString base;      // <scenario>/cobranca
    QString banco;     // its own bank's state
    QString propria;   // this workstation's own work folder
    std::set<QString> lidos;
    int retornos = 0;
    // Registered by the bank and paid in its next return, which the next reading of returns
    // asks for: so that reading has titles to settle even where no other workstation sends.
    std::vector<Enviado> a_pagar;
};
Cobranca cobranca;

const QString kJaBaixados =
    QStringLiteral("Atenção: Existem Boletos no Arquivo de Retorno da Remessa que já foram Baixados");
const QString kOutroUsuario = QStringLiteral("está sendo alterado por outro usuário e não foi baixado");
// The count of what a "Baixar" settled; a title another workstation settled between the
// import and "Baixar" is told as processed, not counted.
const QRegularExpression kContagemBaixados(QStringLiteral("^Atenção: Títulos a Receber Baixados: (\\d+)"));
const QString kNadaABaixar =
    QStringLiteral("Atenção: Não Existem Boletos Bancários a serem Baixados. Verifique...");

bool leRetorno(const QString& a, Passo& r, int& baixados, std::mt19937& sorte);

// The bank pays these titles, registered before, in a return file of its own, named so that
// no reader meets it half written.
QString pagaTitulos(const std::vector<Enviado>& enviados, QStringList& falhas) {
    const QString hoje = relogio().date().toString(QStringLiteral("dd/MM/yyyy"));
    QJsonArray liquidar;
    for (const Enviado& e : enviados) {
        liquidar.append(QJsonObject{{QStringLiteral("nosso_numero"), e.nosso_numero},
                                    {QStringLiteral("data"), hoje},
                                    {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(e.centavos / 100).arg(e.centavos % 100, 2, 10, QLatin1Char('0'))}});
    }
    const int n = ++cobranca.retornos;
    const QString cenario = QDir(cobranca.banco).filePath(QStringLiteral("cenario_%1.json").arg(n));
    {
        QFile f(cenario);
        if (!f.open(QIODevice::WriteOnly)) {
            falhas << QStringLiteral("cannot write ") + cenario;
            return {};
        }
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("data"), hoje},
                                          {QStringLiteral("numero"), n},
                                          {QStringLiteral("confirmar"), false},
                                          {QStringLiteral("liquidar"), liquidar}})
                    .toJson());
    }
    const QString provisorio = QDir(cobranca.banco).filePath(QStringLiteral("retorno_%1.tmp").arg(n));
    const SaidaPrograma respondeu = roda_python(
        "tools/bank_simulator/simulador_banco.py",
        {QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--layout"),
         QStringLiteral("400"), QStringLiteral("--estado"), cobranca.banco, QStringLiteral("--cenario"), cenario,
         provisorio});
    if (respondeu.codigo != 0) {
        falhas << QStringLiteral("the bank wrote no return: ") + QString::fromUtf8(respondeu.erros);
        return {};
    }
    const QString final = QDir(cobranca.base).filePath(
        QStringLiteral("retornos/%1_%2.ret").arg(QCoreApplication::applicationPid()).arg(n));
    if (!QFile::rename(provisorio, final)) {
        falhas << QStringLiteral("cannot move the return to ") + final;
        return {};
    }
    return final;
}

// The bank registers every title of the remittance and pays them in a return at once, but for
// the ones `adiante` keeps for a later return.
QString respondeRemessa(const QString& remessa, std::vector<Enviado> enviados, std::size_t adiante,
                        QStringList& falhas) {
    const SaidaPrograma aceito = roda_python(
        "tools/bank_simulator/simulador_banco.py",
        {QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--estado"),
         cobranca.banco, remessa});
    if (aceito.codigo != 0) {
        falhas << QStringLiteral("the bank refused %1: %2").arg(remessa, QString::fromUtf8(aceito.erros + aceito.saida));
        return {};
    }
    adiante = std::min(adiante, enviados.size());
    cobranca.a_pagar.insert(cobranca.a_pagar.end(), enviados.end() - static_cast<std::ptrdiff_t>(adiante),
                            enviados.end());
    enviados.resize(enviados.size() - adiante);
    return pagaTitulos(enviados, falhas);
}

}  // namespace

void preparaCobranca() {
    // The bank simulator and the reader run from the source tree.
    if (qEnvironmentVariableIsEmpty("ZX_SOURCE_DIR")) {
        qputenv("ZX_SOURCE_DIR", ZX_CENARIO_FONTE);
    }
    const QStringList d = linhas_consulta(
        dm->Firebird, QStringLiteral("SELECT DIRETORIO_BOLETO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = %1")
                          .arg(kContaCobranca));
    cobranca.base = QFileInfo(d.value(0)).absolutePath();
    const QString propria = QDir(cobranca.base).filePath(QStringLiteral("estacao_%1").arg(QCoreApplication::applicationPid()));
    cobranca.banco = propria + QStringLiteral("/banco");
    QDir().mkpath(cobranca.banco);
    cobranca.propria = propria;
}

namespace {

// The batch writes its file in the workstation's own work folder before copying it out; the
// other roles of the same workstation keep the server's folder (the fiscal files go there).
class PastaPropria {
public:
    PastaPropria() : anterior_(diretorio_servidor) { diretorio_servidor = cobranca.propria; }
    ~PastaPropria() { diretorio_servidor = anterior_; }
    PastaPropria(const PastaPropria&) = delete;
    PastaPropria& operator=(const PastaPropria&) = delete;

private:
    QString anterior_;
};

}  // namespace

Passo passoRemessa(std::mt19937& sorte, bool le) {
    const PastaPropria pasta;
    std::vector<Enviado> enviados;
    bool vazio = false;
    int lote = 0;
    Passo r = repete(QStringLiteral("boleto batch"), sorte, [&] {
        Tentativa t;
        enviados.clear();
        TelaSubstituta conta(QStringLiteral("frmcons_conta"), kContaCobranca);
        auto j = criaTela(QStringLiteral("frmmov_gerar_lote_boleto_bancario"));
        if (!j) {
            t.falha = QStringLiteral("the batch window did not open");
            return t;
        }
        j->show();
        QCoreApplication::processEvents();
        mensagens();
        Driver d(j.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
        auto* m = static_cast<ui::ModeloGrade*>(grade->model());
        const int pendentes = m->rowCount();
        if (pendentes == 0) {
            vazio = true;
            t.documento = QStringLiteral("-");
            return t;
        }
        // One to three boletos marked, from anywhere in the list.
        std::vector<int> linhas(pendentes);
        for (int i = 0; i < pendentes; ++i) {
            linhas[i] = i;
        }
        std::shuffle(linhas.begin(), linhas.end(), sorte);
        // The clerk who reads the answer at once sends two or more where there are: the bank
        // pays one of them later, for the clerk's next reading of returns.
        linhas.resize(std::min(pendentes, std::uniform_int_distribution<int>(le ? 2 : 1, 3)(sorte)));
        QStringList documentos;
        for (const int l : linhas) {
            grade->setCurrentIndex(m->index(l, 0));
            j->findChild<QAction*>(QStringLiteral("pm_seleciona_registro"))->trigger();
            enviados.push_back({m->valor(l, "NUMERO_BOLETO_BANCARIO").asString(),
                                static_cast<int>(std::lround(m->valor(l, "VALOR").asDouble() * 100))});
            documentos << m->valor(l, "NUMERO_DOCUMENTO_BOLETO").asString();
        }
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btngerar"));
        messages().answers.clear();
        t.vistas = mensagens();
        if (!t.vistas.isEmpty()) {
            t.vistas.removeFirst();  // the question
        }
        // The word that the batch was stored is no complaint.
        if (!t.vistas.isEmpty() && t.vistas.last().contains(QStringLiteral(" Gravado com Sucesso: "))) {
            t.vistas.removeLast();
        }
        if (!t.vistas.isEmpty()) {
            return t;
        }
        // The lot the batch stamped on the marked boletos names its file.
        const QStringList lotes = linhas_consulta(
            dm->Firebird,
            QStringLiteral("SELECT DISTINCT NUMERO_LOTE_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER WHERE EMPRESA = 1 AND "
                           "CONTA_BOLETO_BANCARIO = %1 AND NUMERO_DOCUMENTO_BOLETO IN (%2)")
                .arg(kContaCobranca)
                .arg(documentos.join(QLatin1Char(','))));
        if (lotes.size() != 1 || lotes[0].toInt() <= 0) {
            t.falha = QStringLiteral("the batch said it was stored but its boletos carry lots ") +
                      lotes.join(QLatin1Char(' '));
            return t;
        }
        lote = lotes[0].toInt();
        t.documento = QStringLiteral("remessa %1").arg(lote);
        return t;
    });
    if (!r.falhas.isEmpty()) {
        return r;
    }
    if (vazio) {
        Passo l = passoRetorno(sorte);
        l.conflitos += r.conflitos;
        return l;
    }
    const QString remessa = QDir(cobranca.base).filePath(
        QStringLiteral("remessas/CB%1%2.TST").arg(relogio().date().toString(QStringLiteral("ddMM"))).arg(lote, 2, 10, QLatin1Char('0')));
    const QString retorno = respondeRemessa(remessa, enviados, le && enviados.size() > 1 ? 1 : 0, r.falhas);
    // The clerk reads the bank's answer at once; the other workstations read it again later.
    int baixados = 0;
    if (le && r.falhas.isEmpty() && leRetorno(QFileInfo(retorno).fileName(), r, baixados, sorte)) {
        r.documento += QStringLiteral(" %1").arg(baixados);
    }
    return r;
}

namespace {

// One return file imported and settled with "Baixar", again while another workstation holds its
// titles; false, with the failure told, when the window answered otherwise. `baixados` grows by
// the titles this read settled; `novo` is set when an import listed titles to settle.
bool importaEBaixa(const QString& a, Passo& r, int& baixados, bool& novo, std::mt19937& sorte) {
    const QString caminho = QDir(cobranca.base).filePath(QStringLiteral("retornos/") + a);
    for (int i = 0; i < kTentativas; ++i) {
        auto j = abreJanelaRetorno();
        if (!j) {
            r.falhas << QStringLiteral("the return window did not open");
            return false;
        }
        const QStringList importado = importaRetorno(*j, caminho);
        for (const QString& m : importado) {
            if (!m.startsWith(kJaBaixados)) {
                r.falhas << a + QStringLiteral(" read with: ") + m;
            }
        }
        if (!r.falhas.isEmpty()) {
            return false;
        }
        const std::size_t listados = j->listados().size();
        // A file read before lists nothing and says so.
        if (listados == 0 && !(importado.size() == 1 && importado[0].startsWith(kJaBaixados))) {
            r.falhas << a + QStringLiteral(" listed nothing without saying it was settled: ") +
                            importado.join(QStringLiteral(" / "));
            return false;
        }
        novo = novo || listados > 0;
        const QStringList baixa = baixaRetorno(*j);
        // Counted on every attempt, as the window counts it: one that met a title held by
        // another workstation settled the others, which the next import no longer lists.
        for (const QString& m : baixa) {
            if (const auto n = kContagemBaixados.match(m); n.hasMatch()) {
                baixados += n.captured(1).toInt();
            }
        }
        bool outro = false;
        for (const QString& m : baixa) {
            // the question, and the count of what was settled
            if (m.startsWith(QStringLiteral("Confirmação: Desejas Realmente Baixar")) ||
                m.startsWith(QStringLiteral("Atenção: Títulos a Receber Baixados: ")) ||
                m == QStringLiteral("Atenção: Nenhum Título a Receber foi Baixado.")) {
                continue;
            }
            if (listados == 0 && m == kNadaABaixar) {
                continue;
            }
            // The titles left out, one a line: each one another workstation settled or holds.
            // Any other reason (a refusal of the database) leaves a paid title open.
            const QString kNaoBaixados = QStringLiteral("Atenção: Os Boletos Abaixo não foram Baixados: ");
            if (!m.startsWith(kNaoBaixados)) {
                r.falhas << a + QStringLiteral(" settled with: ") + m;
                continue;
            }
            for (const QString& linha : m.mid(kNaoBaixados.size()).split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
                if (linha.contains(kOutroUsuario)) {
                    outro = true;  // read again: what is left is settled then
                } else if (!linha.endsWith(QStringLiteral(" já processado"))) {
                    r.falhas << a + QStringLiteral(" left a title open: ") + linha;
                }
            }
        }
        if (!r.falhas.isEmpty()) {
            return false;
        }
        if (outro) {
            ++r.conflitos;
            relataConflito(QStringLiteral("bank return"), baixa);
            aguardaMomento(sorte);
            continue;
        }
        cobranca.lidos.insert(a);
        return true;
    }
    r.falhas << a + QStringLiteral(": still held by another workstation after %1 reads").arg(kTentativas);
    return false;
}

// The read of one file, timed on its own: a file whose titles were still open here
// ("retorno <file> <settled>") costs a settlement, one another workstation settled already
// ("releitura <file> 0") only the import that says so, and a step reads any number of either.
bool leRetorno(const QString& a, Passo& r, int& baixados, std::mt19937& sorte) {
    const Parte parte;
    const int conflitos = r.conflitos;
    const int antes = baixados;
    bool novo = false;
    if (!importaEBaixa(a, r, baixados, novo, sorte)) {
        return false;
    }
    parte.relata(r.conflitos - conflitos, QStringLiteral("%1 %2 %3")
                                              .arg(novo ? QStringLiteral("retorno") : QStringLiteral("releitura"), a)
                                              .arg(baixados - antes));
    return true;
}

}  // namespace

Passo passoRetorno(std::mt19937& sorte) {
    const PastaPropria pasta;
    Passo r;
    if (!cobranca.a_pagar.empty()) {
        const std::vector<Enviado> pagos = std::exchange(cobranca.a_pagar, {});
        if (pagaTitulos(pagos, r.falhas).isEmpty()) {
            return r;
        }
    }
    QStringList arquivos;
    for (const QString& a : QDir(QDir(cobranca.base).filePath(QStringLiteral("retornos")))
                                .entryList({QStringLiteral("*.ret")}, QDir::Files, QDir::Name)) {
        if (!cobranca.lidos.count(a)) {
            arquivos << a;
        }
    }
    int baixados = 0;
    for (const QString& a : arquivos) {
        if (!leRetorno(a, r, baixados, sorte)) {
            return r;
        }
    }
    r.documento = QStringLiteral("retorno %1 %2").arg(arquivos.size()).arg(baixados);
    return r;
}

}  // namespace zx::test::cenario
