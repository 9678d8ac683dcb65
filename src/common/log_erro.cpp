/*
 * Builds text entries for the error log and appends them to a file whose place is worked out anew
 * for each entry. The public functions share one header, which takes the user, screen and time
 * from the program's global state, then add their own lines and hand the whole entry to a single
 * writer. Failures while writing are not reported to the caller. Refused updates are also shown to
 * the user here, and the record lock is released when another user's change was the cause.
 */
#include "common/log_erro.h"

#include "common/arquivos_processos.h"
#include "common/conexao_banco.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace zx {
namespace {

// Pads but never cuts, so a name longer than the column pushes the rest of the line to the right.
QString pad(const QString& texto, int largura) {
    return texto.size() >= largura ? texto
                                   : texto + QString(largura - texto.size(), QLatin1Char(' '));
}

void escreve(const QStringList& linhas) {
    const QString caminho = caminho_log_erro();
    // With no reachable folder the entry is dropped without notice.
    if (caminho.isEmpty()) {
        return;
    }
    // The till's own folder: its database lies with the server's data here, so the folder
    // may not be there yet.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // The entry is joined first so that one write, checked against one size, covers all of it.
    std::string bytes;
    for (const QString& l : linhas) {
        bytes += db::toWin1252(l) + "\r\n";
    }
    QFile f(caminho);
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append) &&
                    f.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                        static_cast<qint64>(bytes.size()) &&
                    f.flush();
    // Closed before the rename below, since some systems refuse to rename an open file.
    f.close();
    if (!ok) {
        // The entry is lost; the file is moved aside so that the next entry starts a new one.
        const QDateTime agora = relogio();
        const QString novo =
            QFileInfo(caminho).absolutePath() + QStringLiteral("/erros_%1-%2-%3_%4-%5.log")
                                                    .arg(agora.date().day())
                                                    .arg(agora.date().month())
                                                    .arg(agora.date().year())
                                                    .arg(agora.time().hour())
                                                    .arg(agora.time().minute());
        // QFile::rename does not overwrite: if a file set aside in the same minute already has
        // this name, the log stays where it is.
        QFile::rename(caminho, novo);
    }
}

QStringList cabecalho(const QString& tela, const QString& tabela) {
    const QDateTime agora = relogio();
    QStringList linhas;
    linhas << QStringLiteral("Data.......: ") +
                  agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral("   Usuário..: ") + pad(login_usuario, 20) + tela +
                  titulo_tela_atual;
    QString hora = QStringLiteral("Hora.......:   ") +
                   agora.time().toString(QStringLiteral("HH:mm:ss")) +
                   QStringLiteral("   Maquina..: ") + pad(busca_nome_computador(), 20);
    // Null means the entry has no table and leaves the label out; an empty name still prints the
    // label.
    if (!tabela.isNull()) {
        hora += QStringLiteral(" Tabela..: ") + tabela;
    }
    linhas << hora;
    return linhas;
}

}  // namespace

QString caminho_log_erro() {
    const QString pasta = pasta_servidor_local(diretorio_servidor);
    // The empty check is needed because a QDir on an empty path stands for the current folder,
    // which would pass as existing.
    if (!pasta.isEmpty() && QDir(pasta).exists()) {
        return caminho_arquivo_servidor(QStringLiteral("erros.log"));
    }
    // A till away from its server keeps its entries beside the program.
    if (usa_impressora_fiscal == QLatin1String("Sim")) {
        return obtem_diretorio_programa() + QStringLiteral("/Frente_Caixa/Dados/erros.log");
    }
    return {};
}

QString busca_nome_computador() {
    return QSysInfo::machineHostName();
}

void grava_log_erro(const QString& mensagem) {
    QStringList l = cabecalho(QStringLiteral(" Tela..: "), QString());
    // The closing blank line separates this entry from the next one in the file.
    l << QStringLiteral("Erro.......: ") + mensagem << QStringLiteral(" ");
    escreve(l);
}

// An empty function is covered too, as calling it throws a standard exception that is logged
// below. The logging in the handlers runs under noexcept as well, so an exception escaping from it
// would end the program.
void limpa_sem_falha(const std::function<void()>& limpeza) noexcept {
    try {
        limpeza();
    } catch (const db::Error& e) {
        grava_log_erro(e.message());
    } catch (const std::exception& e) {
        grava_log_erro(QString::fromUtf8(e.what()));
    } catch (...) {
        grava_log_erro(QStringLiteral("Erro desconhecido ao fechar a janela"));
    }
}

void grava_log_erro_ecf(const QString& funcao, const QString& mensagem) {
    QStringList l = cabecalho(QStringLiteral(" Tela..: "), QString());
    l << QStringLiteral("Função ECF.: ") + funcao << QStringLiteral("Erro.......: ") + mensagem
      << QStringLiteral(" ");
    escreve(l);
}

void grava_log_erro_tabela(db::ClientDataSet*, const QString& tabela, const QString& mensagem) {
    QStringList l =
        cabecalho(QStringLiteral(" Tela....: "), tabela.isNull() ? QStringLiteral("") : tabela);
    l << QStringLiteral("Erro.......: ") + mensagem << QStringLiteral(" ");
    escreve(l);
}

void libera_bloqueio_registro() {
    // The pointer is null until something sets it. Closing leaves it set, so this can be called
    // again.
    if (qryregistro) {
        qryregistro->close();
    }
}

void trata_erro_atualizacao(const QString& mensagem) {
    // The cause is recognised only by the database's English message text, in any case; the lock
    // is released after the message call returns. Any other error is shown as it came and leaves
    // the lock alone.
    if (mensagem.contains(QLatin1String("update conflicts with concurrent update"),
                          Qt::CaseInsensitive)) {
        mostra_mensagem(
            QStringLiteral("O Registro está sendo Alterado por outro Usuário do Sistema. "
                           "Aguarde a Liberação do Registro..."));
        libera_bloqueio_registro();
        return;
    }
    mostra_mensagem(QStringLiteral("ERRO: ") + mensagem);
}

}  // namespace zx
