/*
 * Opens attachments, starts and ends programs, and finds, builds, copies and cleans up the folders
 * the program works in. Paths are put together from the globals for the server folder, the program
 * folder and the current company. The copying routines build on one another:
 * copia_arquivos_alterados chooses files by date and hands each to copia_arquivo, which settles
 * the destination name and leaves the bytes to copia_arquivo_para. Failures are told in different
 * ways, so a caller must know which applies: a false or empty result, a std::runtime_error, or a
 * message followed by Abort.
 */
#include "common/arquivos_processos.h"

#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/win1252.h"
#include "platform/os/processes.h"
#include "platform/ui/abort.h"
#include "platform/ui/message_driver.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <stdexcept>

#include <unistd.h>

namespace zx {

namespace {

// The current company's number filled with zeros to three digits, as the folder names carry it:
// company 7 gives "007".
QString nnn() {
    return completa_zeros_esquerda(QString::number(empresa_atual), 3);
}

// Adds the slash only when `pasta` lacks one, so "/srv" and "/srv/" both lead to "/srv/DF-e".
QString junta(const QString& pasta, const QString& resto) {
    return pasta.endsWith(QLatin1Char('/')) ? pasta + resto : pasta + QLatin1Char('/') + resto;
}

}  // namespace

// An empty answer also means success to abre_arquivo_anexo, whose code stays 0 when the file
// opened, so a new failure code needs a text here to be shown.
QString mensagem_erro_shell(int codigo) {
    switch (codigo) {
        case 2:
            return QStringLiteral("The specified file was not found.");
        case 3:
            return QStringLiteral("The specified path was not found.");
        case 5:
            return QStringLiteral(
                "Windows 95 only: The operating system denied access to the specified file.");
        case 8:
            return QStringLiteral(
                "Windows 95 only: There was not enough memory to complete the operation.");
        case 11:
            return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
        case 26:
            return QStringLiteral("A sharing violation occurred.");
        case 27:
            return QStringLiteral("The filename association is incomplete or invalid.");
        case 28:
            return QStringLiteral(
                "The DDE transaction could not be completed because the request timed out.");
        case 29:
            return QStringLiteral("The DDE transaction failed.");
        case 30:
            return QStringLiteral("The DDE transaction could not be completed because other DDE "
                                  "transactions were being processed.");
        case 31:
            return QStringLiteral(
                "There is no application associated with the given filename extension.");
        case 32:
            return QStringLiteral("Windows 95 only: The specified dynamic-link library was not found.");
        default:
            return {};
    }
}

QString mensagem_sem_programa(const QString& arquivo) {
    // Only what follows the last dot counts: "nota.tar.gz" is reported as "arquivos GZ", and a
    // name without a dot falls back to the general wording.
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    const QString tipo = extensao.isEmpty() ? QStringLiteral("este tipo de arquivo") : QStringLiteral("arquivos ") + extensao;
    return QStringLiteral("Nenhum programa deste computador abre ") + tipo + QStringLiteral(".\rO arquivo está em: ") +
           QDir::toNativeSeparators(arquivo) + QStringLiteral("\rInstale um programa que abra ") + tipo +
           QStringLiteral(" ou abra o arquivo a partir dessa pasta.");
}

void abre_arquivo_anexo(const QString& arquivo) {
    // The codes the shell would have returned, from what the desktop opener can tell.
    int codigo = 0;
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        // A missing file in an existing folder is code 2; when the folder is missing too, it is 3.
        codigo = info.dir().exists() ? 2 : 3;
    } else if (!info.isReadable()) {
        codigo = 5;
    } else {
        const bool ok = abridor_arquivo_desktop
                            ? abridor_arquivo_desktop(arquivo)
                            : QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        if (!ok)
            codigo = 31;
    }
    // The shell's English text for "no program" left the user without the file: say where it is.
    const QString erro = codigo == 31 ? mensagem_sem_programa(arquivo) : mensagem_erro_shell(codigo);
    // Code 0 has no text, so a file that opened shows no box.
    if (!erro.isEmpty())
        ui::messageDriver().present({.kind = QStringLiteral("Anexos"), .text = erro, .line1 = {}, .line2 = {}});
}

bool inicia_programa(const QString& programa, const QStringList& argumentos) {
    if (executor_programa)
        return executor_programa(programa, argumentos);
    // Detached, the program goes on after this one closes. The arguments travel as a list, so one
    // holding blanks needs no quotes.
    return QProcess::startDetached(programa, argumentos);
}

bool encerra_processo(const QString& programa) {
    // Both sides are compared in capitals and the target loses its ".EXE": "thunderbird.exe"
    // becomes "THUNDERBIRD", which matches a process running from /usr/bin/thunderbird.
    QString alvo = programa.trimmed().toUpper();
    if (alvo.endsWith(QLatin1String(".EXE")))
        alvo.chop(4);
    bool resultado = false;
    bool achou = false;
    for (const os::ProcessInfo& p : os::userProcesses()) {
        QString nome = p.name.toUpper();
        QString caminho = p.executable.toUpper();
        if (nome == alvo || caminho == alvo || QFileInfo(caminho).fileName() == alvo) {
            // Skipped before `achou` is set, so when this program is the only match the answer is
            // false.
            if (p.pid == QCoreApplication::applicationPid())
                continue;  // never ourselves
            achou = true;
            resultado = os::terminateProcess(p.pid);
        }
    }
    return achou && resultado;
}

bool verifica_conexao_internet() {
    return sonda_conexao_internet ? sonda_conexao_internet() : os::networkInterfaceUp();
}

bool executa_programa_aguardando(const QString& linha_comando) {
    // Quoted text stays one argument: prog "a b" c gives three parts, the first being the program.
    // A blank line gives none and is refused.
    QStringList partes = QProcess::splitCommand(linha_comando);
    if (partes.isEmpty())
        return false;
    QProcess p;
    // Nobody reads the output here, and QProcess would otherwise gather it in memory for the whole
    // run.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const QString programa = partes.takeFirst();
    p.start(programa, partes);
    if (!p.waitForStarted(30000))
        return false;
    // Past the limit the program is killed, then given up to five seconds to be seen as ended
    // before `p` is destroyed. The answer is still true, since it tells only that the program
    // started; its exit code is not looked at.
    if (!p.waitForFinished(tempo_limite_programa_ms)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return true;
}

// The text stops at the seconds, so copia_arquivos_alterados, which compares two of these texts,
// takes dates less than a second apart within the same second as equal.
QString obtem_data_arquivo(const QString& arquivo) {
    const QFileInfo f(arquivo);
    if (!f.exists())
        return {};
    const QDateTime d = f.lastModified();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

bool altera_data_arquivo(const QString& arquivo, const QDateTime& data) {
    QFile f(arquivo);
    // The existence test comes first because opening for reading and writing would create a
    // missing file. This mode also keeps the content, and setFileTime needs the file open.
    if (!f.exists() || !f.open(QIODevice::ReadWrite))
        return false;
    return f.setFileTime(data, QFileDevice::FileModificationTime);
}

// Looks only at the files directly in `origem`, in name order. The destination is passed on with a
// final slash so that copia_arquivo takes it as a folder even when its name has a dot, as in
// "loja.2024".
void copia_arquivos_alterados(const QString& modo, const QString& mascara, const QString& origem,
                              int espera_ms, const QString& destino) {
    QDir().mkpath(destino);
    const QDir dir(origem);
    const QStringList arquivos =
        dir.entryList({mascara}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nome : arquivos) {
        // Lets the windows repaint and answer between files, as a long list with waits would
        // otherwise freeze them.
        QCoreApplication::processEvents();
        const QString de = dir.filePath(nome);
        const QString para = QDir(destino).filePath(nome);
        // A file missing from the destination has an empty date text, which differs from the
        // source's, so it goes on to be copied.
        if (obtem_data_arquivo(de) == obtem_data_arquivo(para))
            continue;
        if (espera_ms > 0)
            QThread::msleep(static_cast<unsigned long>(espera_ms));
        bool copia = false;
        if (modo == QLatin1String("Arquivo")) {
            copia = nome.compare(mascara, Qt::CaseInsensitive) == 0;
        } else {
            const QString sufixo = QFileInfo(nome).suffix();
            const QString ext = sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo.toUpper();
            // With "*.xml" the four characters from the second on are ".xml", so "nota.XML"
            // matches as ".XML". The mask must therefore be a star, a dot and an extension of at
            // most three letters.
            copia = ext == mascara.mid(1, 4).toUpper();
        }
        // Written beside and put in place whole: a failed copy keeps the station's file. The
        // caller tells the user.
        if (copia)
            copia_arquivo(de, inclui_barra_final(destino), false, false);
        // A fresh copy may carry the time of copying; without the source's date the next run would
        // find a difference and copy it again.
        altera_data_arquivo(para, QFileInfo(de).lastModified());
    }
}

QString obtem_diretorio_programa() {
    QString d = diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : diretorio_programa;
    // Drops every final slash but keeps a lone "/": "/opt/zx//" gives "/opt/zx".
    while (d.size() > 1 && d.endsWith(QLatin1Char('/')))
        d.chop(1);
    return d;
}

QString obtem_diretorio_temp() {
    return obtem_diretorio_programa() + QStringLiteral("/Temp/");
}

QString pasta_temporaria_programa() {
    const QString pasta = diretorio_temp.trimmed();
    return pasta.isEmpty() ? QDir(diretorio_programa).filePath(QStringLiteral("Temp")) : pasta;
}

QString obtem_diretorio_temp_usuario() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The session's own folder is preferred; when it is unset or not writable, the system's
    // temporary folder takes its place. The user's number in the name keeps two users of one
    // machine apart.
    if (base.isEmpty() || !QFileInfo(base).isWritable())
        base = QDir::tempPath();
    const QString pasta =
        junta(base, QStringLiteral("zentorix-") + QString::number(::getuid()));
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner);
    // mkpath also succeeds on a folder that was already there, perhaps another user's in a shared
    // temporary folder, so type and owner are checked before the path is given out.
    const QFileInfo info(pasta);
    if (!info.isDir() || info.ownerId() != ::getuid())
        throw std::runtime_error("Pasta temporária não disponível: " + pasta.toStdString());
    return pasta + QLatin1Char('/');
}

QString obtem_diretorio_dfe_empresa() {
    return junta(diretorio_servidor, QStringLiteral("DF-e/Empresa_") + nnn() + QLatin1Char('/'));
}

QString limpa_nome_pasta(const QString& nome) {
    QString r;
    for (const QChar c : nome) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('.') ||
            c == QLatin1Char('-') || c == QLatin1Char('_'))
            r += c;
    }
    // Trimmed after the filter, since dropped characters can leave blanks at the ends: "/ ABC"
    // becomes " ABC" and then "ABC". A name with nothing usable comes back empty.
    r = r.trimmed();
    if (r == QLatin1String(".") || r == QLatin1String(".."))
        r.clear();
    return r;
}

// The month folder comes from the third to sixth digits of the key: one starting 352406 goes under
// "202406". This only builds the path; cria_diretorio_xml_compra makes the same folders when given
// the period "2406" and the same supplier.
QString monta_caminho_xml_compra(const QString& chave, const QString& pasta_fornecedor) {
    const QString digitos = somente_numeros(chave);
    return junta(diretorio_servidor, QStringLiteral("Arquivo_XML_Compra/Empresa_") + nnn() +
                                         QStringLiteral("/20") + digitos.mid(2, 4) +
                                         QLatin1Char('/') + limpa_nome_pasta(pasta_fornecedor) +
                                         QLatin1Char('/') + formata_chave_acesso(chave) +
                                         QStringLiteral(".xml"));
}

void cria_diretorio_xml_compra(const QString& pasta_fornecedor, const QString& periodo) {
    QString pasta = junta(diretorio_servidor, QStringLiteral("Arquivo_XML_Compra"));
    const QStringList niveis = {QStringLiteral("Empresa_") + nnn(),
                                QStringLiteral("20") + limpa_nome_pasta(periodo),
                                limpa_nome_pasta(pasta_fornecedor)};
    // mkdir makes one level at a time, so the levels must come from the top down. Success is
    // judged by the folder being there, so one that another workstation made meanwhile also
    // counts.
    auto cria = [](const QString& p) {
        if (!QDir(p).exists())
            QDir().mkdir(p);
        if (!QDir(p).exists()) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu criar o Diretório ") + p +
                            QStringLiteral("\r\n\nA Importação será Abortada."));
            throw Abort();
        }
    };
    cria(pasta);
    for (const QString& n : niveis) {
        pasta = junta(pasta, n);
        cria(pasta);
    }
    // Set only once every level exists; an Abort on the way leaves the earlier value.
    diretorio_xml_compra = pasta;
}

QString grava_texto_arquivo(const QString& texto, const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Não foi possível gravar " + arquivo.toStdString() + ": " +
                                 f.errorString().toStdString());
    const std::string bytes = db::toWin1252(texto) + "\r\n";
    // A short write counts as a failure, as on a full disk.
    if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        throw std::runtime_error("Não foi possível gravar " + arquivo.toStdString());
    return arquivo;
}

// Judges by the last name alone, without looking at the disk: "/a/b.c/d" has no extension,
// "/a/d.xml" has one, and final slashes are ignored.
bool verifica_caminho_sem_extensao(const QString& caminho) {
    QString c = caminho;
    while (c.endsWith(QLatin1Char('/')))
        c.chop(1);
    return !c.section(QLatin1Char('/'), -1).contains(QLatin1Char('.'));
}

QString inclui_barra_final(const QString& caminho) {
    return caminho.endsWith(QLatin1Char('/')) ? caminho : caminho + QLatin1Char('/');
}

// Sending "/a/n.xml" to "/bkp" gives "/bkp/n.xml", while "/bkp/m.xml" is taken as the new file's
// name. A folder with a dot in its name needs its final slash.
void copia_arquivo(const QString& origem, const QString& destino, bool exclui_origem,
                   bool remove_pasta_vazia) {
    const QString pasta_origem = QFileInfo(origem).absolutePath();
    QString alvo = destino;
    if (verifica_caminho_sem_extensao(alvo))
        alvo = inclui_barra_final(alvo);
    const QString pasta_destino =
        alvo.endsWith(QLatin1Char('/')) ? alvo : QFileInfo(alvo).absolutePath();
    QDir().mkpath(pasta_destino);
    if (alvo.endsWith(QLatin1Char('/')))
        alvo += QFileInfo(origem).fileName();
    // Already where it is sent: deleting the "source" would delete the only copy.
    const QString mesmo = QFileInfo(origem).canonicalFilePath();
    // Canonical paths see through links and are empty for a missing file. A missing source thus
    // passes this test and is refused by copia_arquivo_para.
    if (!mesmo.isEmpty() && mesmo == QFileInfo(alvo).canonicalFilePath())
        return;
    copia_arquivo_para(origem, alvo);
    if (exclui_origem && QFileInfo::exists(alvo) && !QFile::remove(origem))
        throw std::runtime_error("Não foi possível excluir " + origem.toStdString());
    // Tested after the source is deleted, because that file may have been the last one in its
    // folder.
    if (remove_pasta_vazia && verifica_diretorio_vazio(pasta_origem))
        remove_arvore_diretorios(pasta_origem);
}

void copia_arquivo_para(const QString& origem, const QString& arquivo) {
    if (!QFileInfo::exists(origem))
        throw std::runtime_error("Arquivo não encontrado: " + origem.toStdString());
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // Written beside the destination first: an older destination survives a failed copy.
    const QString provisorio = arquivo + QStringLiteral(".copiando");
    // QFile::copy does not overwrite, so a partial file left by an interrupted run would block
    // this one.
    QFile::remove(provisorio);
    if (!QFile::copy(origem, provisorio)) {
        QFile::remove(provisorio);
        throw std::runtime_error("Não foi possível copiar " + origem.toStdString() + " para " +
                                 arquivo.toStdString());
    }
    // QFile::rename does not replace a file either, so the old one has to go first, and only now
    // that the new copy is complete.
    QFile::remove(arquivo);
    if (!QFile::rename(provisorio, arquivo)) {
        QFile::remove(provisorio);
        throw std::runtime_error("Não foi possível copiar para " + arquivo.toStdString());
    }
}

// A missing folder answers false, and hidden files count as content.
bool verifica_diretorio_vazio(const QString& pasta) {
    const QDir d(pasta);
    return d.exists() &&
           d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
               .isEmpty();
}

void remove_arvore_diretorios(const QString& pasta) {
    const QDir d(pasta);
    // Subfolders go first, since a folder can be removed only once those inside it are gone.
    for (const QString& sub : d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        remove_arvore_diretorios(d.filePath(sub));
    QDir().rmdir(pasta);  // fails, and so stays, while it holds anything
}

void abre_navegador(const QString& endereco) {
    if (mostra_navegador)
        mostra_navegador(endereco);
}

}  // namespace zx
