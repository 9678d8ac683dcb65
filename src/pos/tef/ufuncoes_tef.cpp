#include "pos/tef/ufuncoes_tef.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/formatacao.h"
#include "common/mensagens.h"
#include "common/ponto_falha.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/win1252.h"
#include "platform/ui/message_driver.h"
#include "pos/tef/arquivos_tef.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace zx {
namespace tef_interno {

QString campo_texto(db::ClientDataSet& dados, const char* coluna) {
    if (!dados.active() || dados.isEmpty()) {
        return {};
    }
    const db::Field* campo = dados.findField(coluna);
    return campo && !campo->isNull() ? campo->asString().trimmed() : QString();
}

QString caixa_tef(const char* coluna) {
    return dm_frente_caixa ? campo_texto(dm_frente_caixa->cdsfrente_caixa, coluna) : QString();
}

QString empresa_tef(const char* coluna) {
    return dm_frente_caixa ? campo_texto(dm_frente_caixa->qryempresa, coluna) : QString();
}

bool remove_se_existe(const QString& caminho) {
    return !QFile::exists(caminho) || QFile::remove(caminho);
}

QStringList le_linhas(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Erro de E/S ao ler " + caminho.toStdString());
    }
    const QByteArray bytes = arquivo.readAll();
    QStringList linhas =
        db::fromWin1252(std::string_view(bytes.constData(), bytes.size())).split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) {
        linhas.removeLast();
    }
    for (QString& linha : linhas) {
        if (linha.endsWith(QLatin1Char('\r'))) {
            linha.chop(1);
        }
    }
    return linhas;
}

void grava_texto(const QString& caminho, const QString& texto) {
    QFile arquivo(caminho);
    const std::string bytes = db::toWin1252(texto);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        throw std::runtime_error("Erro de E/S ao gravar " + caminho.toStdString());
    }
}

void grava_local_descarregado(const QString& arquivo, const QString& texto) {
    const QString caminho = caminho_local_tef(arquivo);
    grava_texto(caminho, texto);
    descarrega_arquivo(caminho);
}

bool aguarda_arquivo(const QString& caminho) {
    RelogioTef& relogio = relogio_tef();
    const QDateTime inicio = relogio.agora();
    while (!QFile::exists(caminho)) {
        if (inicio.msecsTo(relogio.agora()) >= kLimiteEsperaTefMs) {
            return false;
        }
        relogio.espera(1000, caminho);
    }
    return true;
}

void grava_requisicao(const PerfilTef& perfil, const QString& texto, int pausa_antes,
                      int pausa_depois, bool descarrega_copia) {
    const QString local = caminho_local_tef(perfil.arquivo);
    grava_texto(local, texto + QStringLiteral("\r\n"));
    if (pausa_antes > 0) {
        relogio_tef().espera(pausa_antes);
    }
    descarrega_arquivo(local);
    if (pausa_depois > 0) {
        relogio_tef().espera(pausa_depois);
    }
    copia_arquivo(local, perfil.requisicao());
    if (descarrega_copia) {
        // Not created again: the manager may already have taken the request and deleted it.
        const QByteArray nome = QFile::encodeName(perfil.requisicao());
        if (const int fd = ::open(nome.constData(), O_WRONLY | O_CLOEXEC); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    QFile::remove(local);
}

QString identificacao(const QDateTime& hora) {
    return hora.toString(QStringLiteral("hhmmss"));
}

QString rodape_requisicao() {
    return QStringLiteral("701-000 = Zentorix Deriravu v") + versao_sistema +
           QStringLiteral(
               "\r\n706-000 = 3\r\n716-000 = Zentorix Deriravu e Comércio Ltda\r\n999-999 = 0");
}

void remove_comprovantes() {
    for (const QString& nome : kComprovantesTef) {
        remove_se_existe(caminho_local_tef(nome));
    }
}

bool usa_cappta() {
    return obtem_operadora_tef() == QLatin1String("Cappta");
}

// The file-exchange profile of the provider in use (none for Cappta, which has its client).
PerfilTef perfil_em_uso() {
    return perfil_tef(obtem_operadora_tef());
}

// A new identification for the answer to a reply, after the manager's two-second gap.
QString nova_identificacao() {
    relogio_tef().espera(2000);
    transacao_tef.hora_requisicao_tef = relogio_tef().agora();
    return QStringLiteral("001-000 = ") + identificacao(transacao_tef.hora_requisicao_tef) +
           QStringLiteral("\r\n");
}

// The identification field 001 of an exchange file, empty when it has none or is missing.
QString identificacao_arquivo(const QString& caminho) {
    if (!QFile::exists(caminho)) {
        return {};
    }
    try {
        for (const QString& linha : le_linhas(caminho)) {
            if (linha.startsWith(QLatin1String("001-000"))) {
                return linha.mid(10).trimmed();
            }
        }
    } catch (const std::runtime_error&) {
        // Gone between the look and the read: taken by the manager.
    }
    return {};
}

bool envia_resposta_gerenciador(const QString& operacao, const QString& corpo) {
    const PerfilTef perfil = perfil_tef(obtem_operadora_tef());
    if (!perfil.valido()) {
        return false;
    }
    // The status file still there belongs to the reply being answered, not to this answer.
    remove_se_existe(perfil.status());
    // On disk before the manager can see the answer: a run killed once it was taken must not
    // send it again (conclui_envio_interrompido).
    QString identificacao;
    for (const QString& linha : corpo.split(QStringLiteral("\r\n"))) {
        if (linha.startsWith(QLatin1String("001-000"))) {
            identificacao = linha.mid(10).trimmed();
        }
    }
    grava_local_descarregado(kArquivoEnvioTef, operacao + QStringLiteral("\r\n") + identificacao +
                                                   QStringLiteral("\r\n"));
    grava_requisicao(perfil,
                     QStringLiteral("000-000 = ") + operacao + QStringLiteral("\r\n") + corpo, 0, 0,
                     true);
    if (aguarda_arquivo(perfil.status())) {
        ponto_falha("tef_resposta_entregue");
        return true;
    }
    // Not taken: withdrawn, so that a later try is the only one the manager ever sees.
    remove_se_existe(perfil.requisicao());
    remove_se_existe(caminho_local_tef(kArquivoEnvioTef));
    return false;
}

// The reply answered and let go: what is left of the answer goes.
void encerra_envio(const PerfilTef& perfil) {
    // The reply first: while it is there the answer's status tells it was taken.
    remove_se_existe(perfil.resposta());
    remove_se_existe(perfil.status());
    remove_se_existe(caminho_local_tef(kArquivoEnvioTef));
}

// An answer a dead run handed to the manager, settled by the exchange files: true when the
// manager took it (its status names the answer, or the reply it answered is already let go),
// and what was left of it goes; false when it never reached the manager, and the answer is to
// be sent again. Nothing is sent here.
bool conclui_envio_interrompido() {
    const QString marca = caminho_local_tef(kArquivoEnvioTef);
    if (!QFile::exists(marca)) {
        return false;
    }
    const PerfilTef perfil = perfil_em_uso();
    QStringList linhas;
    try {
        linhas = le_linhas(marca);
    } catch (const std::runtime_error&) {
    }
    const QString operacao = linhas.value(0).trimmed();
    const QString identificacao = linhas.value(1).trimmed();
    if (!perfil.valido() || identificacao.isEmpty()) {
        QFile::remove(marca);
        return false;
    }
    const QString local = caminho_local_tef(perfil.arquivo);
    bool entregue = false;
    if (!QFile::exists(perfil.resposta())) {
        entregue = true;  // cut while the reply was being let go
    } else if (identificacao_arquivo(perfil.status()) == identificacao) {
        entregue = true;
    } else if (identificacao_arquivo(local) == identificacao &&
               identificacao_arquivo(perfil.requisicao()) != identificacao) {
        entregue = false;  // cut before the copy reached the manager's folder
    } else {
        // In the manager's folder or already taken from it: its status is what tells.
        entregue = aguarda_arquivo(perfil.status()) &&
                   identificacao_arquivo(perfil.status()) == identificacao;
        if (!entregue && identificacao_arquivo(perfil.requisicao()) == identificacao) {
            remove_se_existe(perfil.requisicao());
        }
    }
    if (identificacao_arquivo(local) == identificacao) {
        QFile::remove(local);
    }
    if (!entregue) {
        QFile::remove(marca);
        return false;
    }
    remove_comprovantes();
    remove_se_existe(caminho_local_tef(kArquivoTef));
    if (operacao == QLatin1String("CNF")) {
        remove_se_existe(perfil.copia_resposta);
    }
    remove_se_existe(caminho_local_tef(kArquivoPendenteTef));
    encerra_envio(perfil);
    return true;
}

void grava_pendencia(const QString& texto) {
    grava_local_descarregado(kArquivoPendenteTef, texto + QStringLiteral("\r\n"));
}

// The undo of the reply in the reply folder. `entregue` tells whether the manager took it.
bool desfaz_transacao(bool& entregue) {
    entregue = false;
    const PerfilTef perfil = perfil_tef(obtem_operadora_tef());
    remove_comprovantes();
    const auto limpa = [&perfil] {
        remove_comprovantes();
        remove_se_existe(caminho_local_tef(kArquivoPendenteTef));
        encerra_envio(perfil);
    };
    if (!QFile::exists(perfil.resposta())) {
        limpa();
        return false;
    }
    QString corpo, valor, rede, documento;
    for (const QString& linha : le_linhas(perfil.resposta())) {
        const QStringView campo = QStringView(linha).left(3);
        const QString conteudo = linha.mid(10);
        if (campo == u"001") {
            corpo += nova_identificacao();
        } else if (campo == u"003") {
            valor = conteudo;
        } else if (campo == u"010" || campo == u"012" || campo == u"027") {
            corpo += linha + QStringLiteral("\r\n");
            if (campo == u"010") {
                rede = conteudo;
            } else if (campo == u"012") {
                documento = conteudo;
            }
        } else if (campo == u"999") {
            corpo += linha;
        }
    }
    // Sent even without a document number: the manager still holds the charge and only an
    // undo it acknowledges ends it.
    if (!envia_nao_confirmacao_tef(corpo)) {
        grava_pendencia(kCancelamentoPendenteTef);
        mostra_mensagem(kGerenciadorInativoTef);
        return true;
    }
    entregue = true;
    remove_se_existe(caminho_local_tef(kArquivoTef));
    relogio_tef().espera(8000);
    if (tipo_tef() == QLatin1String("TEF Discado")) {
        // The whole account in the plain box; a partial one with the information icon.
        ui::MessageRequest caixa;
        caixa.kind = QStringLiteral("Informação");
        caixa.text = QStringLiteral("Cancelada a Transação\r\rRede: ") + rede;
        if (!rede.trimmed().isEmpty() && !documento.trimmed().isEmpty()) {
            caixa.text += QStringLiteral("\rDoc Nº: ") + documento;
            if (!valor.trimmed().isEmpty()) {
                caixa.kind = QStringLiteral("Atenção");
                caixa.text += QStringLiteral("\rValor: ") +
                              formata_numero(valor.trimmed().toDouble() / 100.0, 2, true);
            }
        }
        ui::messageDriver().present(caixa);
    }
    limpa();
    return true;
}

}  // namespace tef_interno

using namespace tef_interno;

QString obtem_operadora_tef() {
    if (caixa_tef("UTILIZA_TEF") != QLatin1String("2")) {
        return {};
    }
    if (caixa_tef("UTILIZA_TEF_CIELO") == QLatin1String("2")) {
        return QStringLiteral("Cielo");
    }
    if (caixa_tef("UTILIZA_TEF_CONVCARD") == QLatin1String("2")) {
        return QStringLiteral("Convcard");
    }
    if (caixa_tef("UTILIZA_TEF_CAPPTA") == QLatin1String("2")) {
        return QStringLiteral("Cappta");
    }
    return {};
}

QString PerfilTef::requisicao() const {
    return QDir(pasta_requisicao).filePath(arquivo);
}

QString PerfilTef::resposta() const {
    return QDir(pasta_resposta).filePath(arquivo);
}

QString PerfilTef::status() const {
    return QDir(pasta_resposta).filePath(arquivo_status);
}

PerfilTef perfil_tef(const QString& provedor) {
    PerfilTef p;
    p.provedor = provedor;
    if (provedor == QLatin1String("Cielo")) {
        p.pasta_requisicao = caixa_tef("DIRETORIO_REQUISICAO_TEF");
        p.pasta_resposta = caixa_tef("DIRETORIO_RESPOSTA_TEF");
        p.arquivo = QStringLiteral("INTPOS.001");
        p.arquivo_status = QStringLiteral("INTPOS.STS");
        p.arquivo_ativo = QStringLiteral("ativo.001");
    } else if (provedor == QLatin1String("Convcard")) {
        p.pasta_requisicao = caixa_tef("DIRETORIO_REQUISICAO_TEF_CONV");
        p.pasta_resposta = caixa_tef("DIRETORIO_RESPOSTA_TEF_CONV");
        p.arquivo = QStringLiteral("crtsol.001");
        p.arquivo_status = QStringLiteral("crtsol.STS");
    } else {
        return p;
    }
    p.copia_resposta = QDir(pasta_copia_resposta_tef()).filePath(p.arquivo);
    return p;
}

QString tipo_tef() {
    return empresa_tef("TIPO_TEF");
}

QString tipo_recibo_tef_discado() {
    return empresa_tef("TIPO_RECIBO_TEF_DISCADO");
}

QString caminho_local_tef(const QString& arquivo) {
    return QDir(diretorio_trabalho_tef.isEmpty() ? QDir::currentPath() : diretorio_trabalho_tef)
        .filePath(arquivo);
}

QString pasta_copia_resposta_tef() {
    const QString programa =
        diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath() : diretorio_programa;
    const QString pasta = ArquivoIni(caminho_arquivo_ini())
                              .le(QStringLiteral("TEF"), QStringLiteral("Pasta_Copia_Resposta"))
                              .trimmed();
    return pasta.isEmpty() ? programa : pasta;
}

QDateTime RelogioTef::agora() {
    return relogio();
}

void RelogioTef::espera(int milissegundos, const QString&) {
    QThread::msleep(static_cast<unsigned long>(milissegundos));
}

namespace tef_interno {
std::unique_ptr<RelogioTef>& relogio_instalado() {
    static std::unique_ptr<RelogioTef> relogio = std::make_unique<RelogioTef>();
    return relogio;
}
}  // namespace tef_interno

RelogioTef& relogio_tef() {
    return *relogio_instalado();
}

std::unique_ptr<RelogioTef> define_relogio_tef(std::unique_ptr<RelogioTef> relogio) {
    auto anterior = std::move(relogio_instalado());
    relogio_instalado() = relogio ? std::move(relogio) : std::make_unique<RelogioTef>();
    return anterior;
}

void descarrega_arquivo(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;  // as the exchange has it: a file that cannot be forced is left to the system
    }
    ::fsync(fd);
    ::close(fd);
}

void copia_arquivo(const QString& origem, const QString& destino) {
    bool copiado = false;
    {
        QFile entrada(origem);
        QSaveFile saida(destino);
        // Written aside and renamed, so the manager never reads half a request.
        if (entrada.open(QIODevice::ReadOnly) && saida.open(QIODevice::WriteOnly)) {
            const QByteArray bytes = entrada.readAll();
            copiado = saida.write(bytes) == bytes.size() && saida.commit();
        }
    }
    if (!copiado) {
        QFile::remove(destino);
        QFile::copy(origem, destino);
    }
    if (!QFile::exists(destino)) {
        ui::MessageRequest pedido;
        pedido.kind = QStringLiteral("Mensagem");
        pedido.text = QStringLiteral("Erro ao copiar arquivo");
        ui::messageDriver().present(pedido);
    }
}

bool verifica_tef_ativo() {
    if (usa_cappta()) {
        return verifica_cappta_ativo();
    }
    const PerfilTef perfil = perfil_em_uso();
    if (!perfil.valido()) {
        return false;
    }
    const QString ativo = perfil.arquivo_ativo.isEmpty()
                              ? QString()
                              : QDir(perfil.pasta_resposta).filePath(perfil.arquivo_ativo);
    remove_se_existe(perfil.status());
    if (!ativo.isEmpty()) {
        remove_se_existe(ativo);
    }
    grava_requisicao(perfil,
                     QStringLiteral("000-000 = ATV\r\n001-000 = ") +
                         identificacao(relogio_tef().agora()) + QStringLiteral("\r\n999-999 = 0"),
                     0, 0, false);
    for (int tentativa = 0; tentativa < 7; ++tentativa) {
        if (QFile::exists(perfil.status()) || (!ativo.isEmpty() && QFile::exists(ativo))) {
            remove_se_existe(perfil.status());
            return true;
        }
        relogio_tef().espera(1000, perfil.status());
    }
    return false;
}

QString formata_valor_tef(qint64 centavos) {
    return completa_zeros_esquerda(QString::number(centavos), 3);
}

void define_cheque_tef(const ChequeTef& cheque) {
    TransacaoTef& t = transacao_tef;
    const bool dedicado = tipo_tef() == QLatin1String("TEF Dedicado");
    t.cnpj_cpf_cheque_tef = extrai_somente_numeros(cheque.cnpj_cpf);
    t.tipo_pessoa_cheque_tef =
        t.cnpj_cpf_cheque_tef.size() == 11 ? QStringLiteral("F") : QStringLiteral("J");
    t.vencimento_cheque_tef = extrai_somente_numeros(cheque.vencimento);
    t.banco_cheque_tef =
        dedicado ? completa_zeros_esquerda(cheque.banco.trimmed(), 4) : cheque.banco.trimmed();
    t.agencia_cheque_tef = cheque.agencia.trimmed();
    t.conta_cheque_tef = cheque.conta.trimmed();
    t.numero_cheque_tef =
        dedicado ? completa_zeros_esquerda(cheque.numero.trimmed(), 6) : cheque.numero.trimmed();
    t.digito_agencia_cheque_tef = dedicado ? cheque.digito_agencia.trimmed() : QString();
    t.digito_conta_cheque_tef = dedicado ? cheque.digito_conta.trimmed() : QString();
    t.digito_cheque_tef = dedicado ? cheque.digito_cheque.trimmed() : QString();
}

namespace tef_interno {

// Before a new request: an undo still owed goes first, and an approved transaction still
// waiting for its caller's decision stops the request, whose reply would take its place.
bool pendencia_liberada() {
    conclui_envio_interrompido();
    const QString pendencia = pendencia_tef();
    if (pendencia == kCancelamentoPendenteTef) {
        bool entregue = false;
        if (desfaz_transacao(entregue) && !entregue) {
            return false;
        }
        remove_se_existe(caminho_local_tef(kArquivoPendenteTef));
        return true;
    }
    if (pendencia == kTransacaoPendenteTef &&
        QFile::exists(perfil_tef(obtem_operadora_tef()).resposta())) {
        mostra_mensagem(
            QStringLiteral("Existe uma Transação TEF Anterior Pendente de Confirmação.\r\r"
                           "Resolva a Transação Pendente Antes de uma Nova Transação."));
        return false;
    }
    return true;
}

}  // namespace tef_interno

bool envia_requisicao_cartao_tef() {
    const PerfilTef perfil = perfil_tef(obtem_operadora_tef());
    if (!perfil.valido() || !pendencia_liberada()) {
        return false;
    }
    const TransacaoTef& t = transacao_tef;
    grava_requisicao(perfil,
                     QStringLiteral("000-000 = CRT\r\n001-000 = ") +
                         identificacao(t.hora_requisicao_tef) + QStringLiteral("\r\n002-000 = ") +
                         t.documento_tef + QStringLiteral("\r\n003-000 = ") + t.valor_tef +
                         QStringLiteral("\r\n004-000 = 0\r\n") + rodape_requisicao(),
                     1000, 1000, true);
    remove_comprovantes();
    return true;
}

bool envia_requisicao_cheque_tef() {
    if (obtem_operadora_tef() != QLatin1String("Cielo")) {
        return false;
    }
    const PerfilTef perfil = perfil_tef(QStringLiteral("Cielo"));
    if (!pendencia_liberada()) {
        return false;
    }
    const TransacaoTef& t = transacao_tef;
    const bool dedicado = tipo_tef() == QLatin1String("TEF Dedicado");
    QString texto =
        QStringLiteral("000-000 = CHQ\r\n001-000 = ") + identificacao(t.hora_requisicao_tef) +
        QStringLiteral("\r\n002-000 = ") + t.documento_tef + QStringLiteral("\r\n003-000 = ") +
        t.valor_tef + QStringLiteral("\r\n004-000 = 0\r\n006-000 = ") + t.tipo_pessoa_cheque_tef +
        QStringLiteral("\r\n007-000 = ") + t.cnpj_cpf_cheque_tef +
        QStringLiteral("\r\n008-000 = ") + t.vencimento_cheque_tef +
        QStringLiteral("\r\n033-000 = ") + t.banco_cheque_tef + QStringLiteral("\r\n034-000 = ") +
        t.agencia_cheque_tef + QStringLiteral("\r\n");
    if (dedicado) {
        texto +=
            QStringLiteral("035-000 = ") + t.digito_agencia_cheque_tef + QStringLiteral("\r\n");
    }
    texto += QStringLiteral("036-000 = ") + t.conta_cheque_tef + QStringLiteral("\r\n");
    if (dedicado) {
        texto += QStringLiteral("037-000 = ") + t.digito_conta_cheque_tef + QStringLiteral("\r\n");
    }
    texto += QStringLiteral("038-000 = ") + t.numero_cheque_tef + QStringLiteral("\r\n");
    if (dedicado) {
        texto += QStringLiteral("039-000 = ") + t.digito_cheque_tef + QStringLiteral("\r\n");
    }
    grava_requisicao(perfil, texto + rodape_requisicao(), 1000, 2000, true);
    remove_comprovantes();
    return true;
}

bool confirma_transacao_tef() {
    if (usa_cappta()) {
        finaliza_transacao_cappta(QStringLiteral("Sim"));
        return true;
    }
    const PerfilTef perfil = perfil_em_uso();
    if (!perfil.valido() || !QFile::exists(perfil.resposta())) {
        return false;
    }
    QString corpo;
    for (const QString& linha : le_linhas(perfil.resposta())) {
        const QStringView campo = QStringView(linha).left(3);
        if (campo == u"002" || campo == u"010" || campo == u"012" || campo == u"027") {
            corpo += linha + QStringLiteral("\r\n");
        } else if (campo == u"001") {
            corpo += nova_identificacao();
        } else if (campo == u"999") {
            corpo += linha;
        }
    }
    if (!envia_confirmacao_tef(corpo)) {
        // The reply, its backup and the markers stay: the confirmation is tried again later.
        mostra_mensagem(kGerenciadorInativoTef);
        return false;
    }
    if (QFile::exists(caminho_local_tef(kArquivoTef))) {
        QFile::remove(caminho_local_tef(kArquivoTef));
        remove_se_existe(perfil.copia_resposta);
    }
    encerra_envio(perfil);
    return true;
}

bool nao_confirma_transacao_tef() {
    if (usa_cappta()) {
        finaliza_transacao_cappta(QStringLiteral("Nao"));
        return false;
    }
    if (!perfil_em_uso().valido()) {
        return false;
    }
    bool entregue = false;
    return desfaz_transacao(entregue);
}

bool envia_confirmacao_tef(const QString& corpo) {
    return envia_resposta_gerenciador(QStringLiteral("CNF"), corpo);
}

bool envia_nao_confirmacao_tef(const QString& corpo) {
    return envia_resposta_gerenciador(QStringLiteral("NCN"), corpo);
}

QString pendencia_tef() {
    const QString caminho = caminho_local_tef(kArquivoPendenteTef);
    if (!QFile::exists(caminho)) {
        return {};
    }
    const QStringList linhas = le_linhas(caminho);
    return linhas.isEmpty() ? QString() : linhas.first().trimmed();
}

bool resolve_transacao_pendente_tef(bool confirmar) {
    // An answer already taken is never sent twice: the files decide before any new exchange.
    if (conclui_envio_interrompido()) {
        return true;
    }
    const QString pendencia = pendencia_tef();
    if (pendencia.isEmpty()) {
        return true;
    }
    const PerfilTef perfil = perfil_tef(obtem_operadora_tef());
    if (!perfil.valido()) {
        return false;
    }
    const QString pendente = caminho_local_tef(kArquivoPendenteTef);
    if (!QFile::exists(perfil.resposta())) {
        // Without the reply the manager holds nothing this till could still settle.
        QFile::remove(pendente);
        return true;
    }
    if (!verifica_tef_ativo()) {
        return false;
    }
    bool resolvido = false;
    if (pendencia == kTransacaoPendenteTef && confirmar) {
        resolvido = confirma_transacao_tef();
    } else {
        desfaz_transacao(resolvido);
    }
    if (resolvido) {
        remove_se_existe(pendente);
        remove_se_existe(caminho_local_tef(kArquivoTef));
    }
    return resolvido;
}

void adota_resposta_aprovada_tef() {
    if (usa_cappta() || !pendencia_tef().isEmpty() ||
        QFile::exists(caminho_local_tef(kArquivoEnvioTef))) {
        return;
    }
    const PerfilTef perfil = perfil_em_uso();
    if (!perfil.valido() || !QFile::exists(perfil.resposta())) {
        return;
    }
    QString operacao, situacao;
    try {
        for (const QString& linha : le_linhas(perfil.resposta())) {
            if (linha.startsWith(QLatin1String("000-000"))) {
                operacao = linha.mid(10).trimmed();
            } else if (linha.startsWith(QLatin1String("009-000"))) {
                situacao = linha.mid(10).trimmed();
            }
        }
    } catch (const std::runtime_error&) {
        return;
    }
    if (operacao == QLatin1String("CRT") && situacao == QLatin1String("0")) {
        grava_pendencia(kTransacaoPendenteTef);
    }
}

}  // namespace zx
