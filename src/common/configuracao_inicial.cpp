#include "common/configuracao_inicial.h"

#include "common/biblioteca_relatorios.h"

#include "common/arquivo_ini.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/conexao_banco.h"
#include "common/janelas_compartilhadas.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/pacote_atualizacao.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "platform/db/credentials.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace zx {
namespace {

const QString kSecao = QStringLiteral("Zentorix");

QString contato_suporte() {
    return QStringLiteral("Entre em Contato com o Suporte Técnico: ") + fone_suporte_tecnico +
           QStringLiteral("\rEndereço de E-mail: ") + email_suporte_tecnico;
}

// What is wrong with a database file: missing (`ausente`), not a file, or out of this user's
// reach (its folder or the file without permission); empty when it can be opened.
QString problema_banco(const QString& ausente, const QString& caminho) {
    const QFileInfo info(caminho);
    const QFileInfo pasta(info.absolutePath());
    if (pasta.exists() && (!pasta.isReadable() || !pasta.isExecutable())) {
        return QStringLiteral("Sem Permissão de Acesso ao Diretório do Banco de Dados:");
    }
    if (!info.exists()) {
        return ausente;
    }
    if (!info.isFile()) {
        return QStringLiteral("O Caminho do Banco de Dados não é um Arquivo:");
    }
    if (!info.isReadable() || !info.isWritable()) {
        return QStringLiteral("Sem Permissão de Leitura e Gravação no Banco de Dados:");
    }
    return {};
}

// The server folder named by the INI is there but cannot serve: said so rather than offering
// to locate a server.
QString problema_pasta_servidor(const QString& pasta) {
    const QFileInfo info(pasta);
    if (pasta.isEmpty() || pasta_em_servidor(pasta) || !info.exists()) {
        return {};
    }
    if (!info.isDir()) {
        return QStringLiteral(
            "O Diretório de Dados Indicado no Arquivo de Configuração não é uma Pasta:");
    }
    if (!info.isReadable() || !info.isExecutable()) {
        return QStringLiteral("Sem Permissão de Acesso ao Diretório de Dados:");
    }
    return {};
}

void avisa(const QString& texto) {
    avisa_terminal(texto);
    mostra_mensagem(texto);
}

// Shows the problem with the path, when there is one; true when there is none.
bool sem_problema(const QString& problema, const QString& caminho) {
    if (problema.isEmpty()) {
        return true;
    }
    avisa(problema + QStringLiteral("\r\r") + caminho + QStringLiteral("\r\r") + contato_suporte());
    return false;
}

// What makes the INI file unusable, named with the file; empty when it can be read on.
QString problema_ini(const ArquivoIni& ini, const QString& secao) {
    const QString arquivo = QStringLiteral(":\r\r") + caminho_arquivo_ini() + QStringLiteral("\r\rVerifique...");
    if (!ini.tem_secao(secao)) {
        return QStringLiteral("O arquivo zentorix.ini não tem a seção [Zentorix]; não é uma configuração do sistema") +
               arquivo;
    }
    const QString empresa = ini.le(secao, QStringLiteral("Empresa"), QStringLiteral("\x01"));
    if (empresa == QLatin1String("\x01")) {
        return QStringLiteral("O arquivo zentorix.ini não tem a chave Empresa na seção [Zentorix]") + arquivo;
    }
    if (bool ok = false; empresa.toInt(&ok), !ok) {
        return QStringLiteral("A chave Empresa do arquivo zentorix.ini não é um número (\"%1\")").arg(empresa) +
               arquivo;
    }
    return {};
}

bool verifica_banco(const QString& titulo, const QString& caminho) {
    return sem_problema(problema_banco(titulo, caminho), caminho);
}

// With no credentials file the server's installation default is used; support must be able to
// see that, once per log: a start whose log already says so adds nothing.
void registra_credenciais_padrao() {
    const QString credenciais = QString::fromStdString(db::credentialsPath());
    const QString log = caminho_log_erro();
    if (QFileInfo::exists(credenciais) || log.isEmpty()) {
        return;
    }
    const QString nota = QStringLiteral("Arquivo de credenciais do banco de dados não encontrado (") +
                         credenciais +
                         QStringLiteral("): usado o usuário padrão da instalação do Firebird.");
    QFile arquivo(log);
    if (arquivo.open(QIODevice::ReadOnly) && arquivo.size() > 0) {
        const uchar* bytes = arquivo.map(0, arquivo.size());
        const QByteArrayView conteudo = bytes ? QByteArrayView(bytes, arquivo.size()) : QByteArrayView();
        // The log is written in the Windows code page; the note's path part is ASCII or not
        // found, and then the note is written again: harmless.
        if (conteudo.contains(QByteArrayView(nota.toLatin1()))) {
            return;
        }
    }
    arquivo.close();
    grava_log_erro(nota);
}

bool verifica_bancos_servidor() {
    if (pasta_em_servidor(diretorio_servidor)) {
        return true;  // the server opens them; a missing file is a connection failure
    }
    return verifica_banco(QStringLiteral("Banco de Dados do Servidor não Encontrado no Diretório:"),
                          junta_caminho(diretorio_servidor, QStringLiteral("DADOS.FDB"))) &&
           verifica_banco(
               QStringLiteral(
                   "Banco de Dados do Histórico do Sistema não Encontrado no Diretório:"),
               junta_caminho(diretorio_servidor, QStringLiteral("HISTORICO_SISTEMA.FDB")));
}

QString data_arquivo(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.exists()) {
        return {};
    }
    return info.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString pasta_upgrade() {
    return junta_caminho(diretorio_servidor, QStringLiteral("Upgrade"));
}

}  // namespace

// A start-up fault is said on the terminal as well: whoever started the program from a shell
// (or a script) reads why it ended there, even where the window cannot be seen.
void avisa_terminal(const QString& texto) {
    QString linhas = texto;
    linhas.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fputs(("Zentorix: " + linhas + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

QString caminho_arquivo_ini() {
    if (!arquivo_ini.isEmpty()) {
        return arquivo_ini;
    }
    const QString ambiente = qEnvironmentVariable("ZX_INI");
    if (!ambiente.isEmpty()) {
        return ambiente;
    }
    return QDir(diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : diretorio_programa)
        .filePath(QStringLiteral("zentorix.ini"));
}

bool pasta_em_servidor(const QString& pasta) {
    return pasta.startsWith(QLatin1String("\\\\")) || pasta.startsWith(QLatin1String("//"));
}

QString junta_caminho(const QString& pasta, const QString& arquivo) {
    const QChar sep = pasta.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    if (pasta.endsWith(sep)) {
        return pasta + arquivo;
    }
    return pasta + sep + arquivo;
}

bool carrega_configuracao_inicial() {
    diretorio_servidor.clear();
    const ArquivoIni ini(caminho_arquivo_ini());
    if (!ini.existe()) {
        if (QFileInfo::exists(caminho_arquivo_ini())) {
            avisa(QStringLiteral("Arquivo zentorix.ini sem permissão de leitura ou não é um arquivo:\r\r") +
                  caminho_arquivo_ini() + QStringLiteral("\r\rVerifique..."));
            return false;
        }
        avisa(QStringLiteral("Arquivo zentorix.ini não encontrado. Verifique..."));
        return false;
    }
    // A file the program cannot use ends the start with its own message: offering to locate
    // the server (with advice on cables) would blame the wrong thing.
    if (const QString problema = problema_ini(ini, kSecao); !problema.isEmpty()) {
        avisa(problema);
        return false;
    }

    // A key that does not convert leaves the keys after it empty, as the original reader did.
    auto le = [&](const char* chave) { return ini.le(kSecao, QLatin1String(chave)); };
    [&] {
        bool ok = false;
        const QString empresa = le("Empresa");
        empresa_atual = empresa.toInt(&ok);
        if (!ok) {
            empresa_atual = 0;
            return;
        }
        cliente_ini = le("Cliente");
        diretorio_servidor = le("Servidor");
        diretorio_linux = le("Diretorio Linux");
        porta_servidor = le("Porta");
        porta_ecf = le("Porta_ECF");
        porta_lpt1 = le("LPT1");
        porta_lpt2 = le("LPT2");
        porta_lpt3 = le("LPT3");
        diretorio_temp = le("Temp");
        numero_caixa = completa_zeros_esquerda(le("Numero Caixa"), 3);
        usuario_padrao = le("Usuario_padrao");
        abrir_cupom_fiscal = le("Abrir_CF");
    }();

    arquivo_chave_atualizacao = ini.le(kSecao, QStringLiteral("Chave_Publica_Atualizacao"));
    pasta_anexos_mala_direta = ini.le(kSecao, QStringLiteral("Pasta_Anexos_Mala_Direta"));

    // The key of the stored e-mail passwords: the same on every workstation of the company.
    if (const QString chave = ini.le(kSecao, QStringLiteral("Chave_Senha_Email")); !chave.isEmpty()) {
        define_chave_senha_email(chave.toUtf8());
    }

    modo_off_line = false;
    if (!sem_problema(problema_pasta_servidor(diretorio_servidor), diretorio_servidor)) {
        return false;
    }
    if (!pasta_em_servidor(diretorio_servidor) &&
        (diretorio_servidor.isEmpty() || !QFileInfo(diretorio_servidor).isDir())) {
        confirmado = false;
        modo_off_line = true;
        avisa_terminal(QStringLiteral("O Sistema não Conseguiu Detectar o Servidor no Diretório:\r") +
                       (diretorio_servidor.isEmpty() ? QStringLiteral("(a chave Servidor do arquivo ") +
                                                           caminho_arquivo_ini() + QStringLiteral(" está vazia)")
                                                     : diretorio_servidor));
        if (mostra_configuracao_servidor) {
            mostra_configuracao_servidor();
        }
        if (!confirmado) {
            return false;
        }
    }

    registra_credenciais_padrao();
    const bool caixa = usa_impressora_fiscal == QLatin1String("Sim");
    if (!caixa) {
        return verifica_bancos_servidor();
    }
    if (!modo_off_line && !verifica_bancos_servidor()) {
        return false;
    }
    // Checked where this machine sees the data folder; a server's folder out of its sight is
    // the server's to open.
    const QString dados = pasta_servidor_local(diretorio_servidor);
    if (!dados.isEmpty() && (!pasta_em_servidor(diretorio_servidor) || QFileInfo(dados).isDir()) &&
        !verifica_banco(
            QStringLiteral("Banco de Dados do Frente de Caixa não Encontrado no Diretório:"),
            caminho_arquivo_servidor(QString::fromLatin1(kArquivoBancoFrenteCaixa)))) {
        return false;
    }
    if (!modo_off_line && QFileInfo::exists(caminho_arquivo_servidor(
                              QStringLiteral("Trabalhar_Frente_Caixa_OFF_Line")))) {
        mostra_mensagem(QStringLiteral(
            "O Servidor do Sistema está em Manutenção. Você estará Trabalhando com o Frente de "
            "Caixa Off_Line"));
        modo_off_line = true;
    }
    return true;
}

QString compara_versao_arquivo(const QString& instalado, const QString& copia) {
    const QString dataInstalado = data_arquivo(instalado);
    const QString dataCopia = data_arquivo(copia);
    if (dataCopia.isEmpty() || dataInstalado == dataCopia) {
        return {};
    }
    const bool sim = mostra_confirmacao(
        QStringLiteral("O sistema detectou uma nova versão do Sistema Zentorix\rDesejas que o "
                       "sistema faça a atualização automatica agora ?"));
    return sim ? QStringLiteral("Atualizar") : QStringLiteral("Cancelar");
}

namespace {

// Why the updater of the Upgrade folder may not run in this mode: it, and the copies it installs
// at the start, must be the very files of the package the vendor's key signed. Empty: it may.
QString problema_atualizador(const QString& pasta, const QString& modo) {
    QStringList conferidos{junta_caminho(pasta, QStringLiteral("atualizar"))};
    if (modo != QLatin1String("Download")) {
        const QString pasta_programa = diretorio_programa.isEmpty()
                                           ? QCoreApplication::applicationDirPath()
                                           : diretorio_programa;
        for (const QString& instalado :
             {QCoreApplication::applicationFilePath(),
              junta_caminho(pasta_programa, QString::fromLatin1(kArquivoBibliotecaRelatorios))}) {
            const QString copia = junta_caminho(pasta, QFileInfo(instalado).fileName());
            if (QFileInfo::exists(copia)) {
                conferidos << copia;
            }
        }
    }
    return problema_arquivos_pacote(pasta, conferidos);
}

void recusa_atualizacao(const QString& pasta, const QString& problema) {
    grava_log_erro(QStringLiteral("Atualização recusada: ") + problema);
    avisa(QStringLiteral("O sistema não executará a atualização do Sistema Zentorix: os arquivos "
                         "da pasta de atualização não são os do pacote assinado pelo fabricante."
                         "\r\rLocal...: ") +
          pasta + QStringLiteral("\r\r") + contato_suporte());
}

}  // namespace

void executa_atualizador(const QString& modo, const QString& diretorio_ftp) {
    // The folder the update package unpacks into (the Windows program's "upgrade" and
    // "Upgrade" were one folder; here the case counts).
    const QString pasta = pasta_upgrade();
    const QString programa = junta_caminho(pasta, QStringLiteral("atualizar"));
    if (!QFileInfo(programa).isExecutable()) {
        avisa(
            QStringLiteral(
                "O sistema não localizou o arquivo de atualização do Sistema Zentorix\r\r"
                "Arquivo.: atualizar\rLocal...: ") +
            pasta);
        return;
    }
    // A file put in the folder by anyone but the vendor never runs.
    if (const QString problema = problema_atualizador(pasta, modo); !problema.isEmpty()) {
        recusa_atualizacao(pasta, problema);
        return;
    }
    // Arguments travel as a list: paths with blanks reach the updater whole.
    QStringList argumentos{modo, QCoreApplication::applicationFilePath()};
    if (modo == QLatin1String("Download")) {
        argumentos << diretorio_ftp;
    }
    inicia_programa(programa, argumentos);
}

bool verifica_atualizacao_automatica() {
    if (modo_off_line || falha_conexao_servidor || pasta_em_servidor(diretorio_servidor)) {
        return true;
    }
    // The program file first, then the report library beside it.
    const QString programa = QCoreApplication::applicationFilePath();
    const QString pasta_programa =
        diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath() : diretorio_programa;
    const QString biblioteca = QString::fromLatin1(kArquivoBibliotecaRelatorios);
    const std::pair<QString, QString> pares[] = {
        {programa, junta_caminho(pasta_upgrade(), QFileInfo(programa).fileName())},
        {junta_caminho(pasta_programa, biblioteca), junta_caminho(pasta_upgrade(), biblioteca)}};
    for (const auto& [instalado, copia] : pares) {
        // A copy that is not the signed package's own is not offered: the installed program
        // goes on, and support is told why. (A missing updater is said when the update runs.)
        const QString data_copia = data_arquivo(copia);
        if (!data_copia.isEmpty() && data_copia != data_arquivo(instalado) &&
            QFileInfo(junta_caminho(pasta_upgrade(), QStringLiteral("atualizar"))).isExecutable()) {
            if (const QString problema = problema_atualizador(pasta_upgrade(), QStringLiteral("Atualizar"));
                !problema.isEmpty()) {
                recusa_atualizacao(pasta_upgrade(), problema);
                return true;
            }
        }
        const QString resposta = compara_versao_arquivo(instalado, copia);
        if (resposta == QLatin1String("Atualizar")) {
            executa_atualizador(resposta);
            return false;
        }
        if (resposta == QLatin1String("Cancelar")) {
            avisa(QStringLiteral(
                "Atualização automática do sistema abortado pelo usuário. O sistema só executará "
                "após a atualização automática do Sistema Zentorix ter sido executado. O sistema "
                "será encerrado..."));
            return false;
        }
    }
    return true;
}

void grava_servidor_ini() {
    try {
        ArquivoIni(caminho_arquivo_ini())
            .grava(kSecao, QStringLiteral("Servidor"), diretorio_servidor);
    } catch (const std::exception&) {
        // The folder is in use for this run; the next start asks again.
    }
}

void grava_usuario_padrao_ini(int usuario) {
    try {
        ArquivoIni(caminho_arquivo_ini())
            .grava(kSecao, QStringLiteral("Usuario_padrao"), QString::number(usuario));
    } catch (const std::exception&) {
        // Only a convenience: the login window asks again on the next start.
    }
}

}  // namespace zx
