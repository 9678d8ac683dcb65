// The fiscal-memory reading by dates, and the previous month's complete reading that the till
// makes once a month, remembered in LOG_LEITURA_MEMORIA_FISCAL.TXT beside the program.
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "platform/ui/formato.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zx::ecf {
namespace leitura_memoria_ecf {

const QString kArquivoLogLeitura = QStringLiteral("LOG_LEITURA_MEMORIA_FISCAL.TXT");

// The models whose previous month is read by the till itself; the others keep their own
// readings (MFD) or have none.
bool faz_leitura_mensal() {
    static const QStringList modelos{QStringLiteral("MP-20 FI"), QStringLiteral("MP-25 FI"),
                                     QStringLiteral("MP-40 FI"), QStringLiteral("MP-50 FI"),
                                     QStringLiteral("FS 345")};
    return modelos.contains(modelo_impressora_fiscal);
}

// A line names the month when its characters 1-2 are the month and 4-7 the year.
bool log_registra_mes(const QString& caminho, int mes, int ano) {
    QFile f(caminho);
    if (!f.exists()) {
        return false;
    }
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("Não foi possível ler o arquivo " + caminho.toStdString() + ": " +
                                 f.errorString().toStdString());
    }
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    const QString aaaa = QString::number(ano);
    while (!f.atEnd()) {
        const QString linha = QString::fromLatin1(f.readLine());
        if (linha.mid(0, 2) == mm && linha.mid(3, 4) == aaaa) {
            return true;
        }
    }
    return false;
}

void falha_gravacao(const std::string& caminho) {
    throw std::runtime_error("Não foi possível gravar o arquivo " + caminho + ": " +
                             std::strerror(errno));
}

// Writes the new log beside the old one, forces it to the disk and only then puts it in the
// old one's place, so a till that dies on the way leaves the old log or the new, never none.
void substitui_log(const QString& novo, const QString& caminho, const QString& linha) {
    const std::string temporario = QFile::encodeName(novo).toStdString();
    const std::string destino = QFile::encodeName(caminho).toStdString();
    const std::string bytes = linha.toLatin1().toStdString() + "\r\n";
    const int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        falha_gravacao(temporario);
    }
    const bool gravou =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!gravou || std::rename(temporario.c_str(), destino.c_str()) != 0) {
        falha_gravacao(destino);
    }
    const std::string pasta = QFile::encodeName(QFileInfo(caminho).absolutePath()).toStdString();
    const int fd_pasta = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_pasta >= 0) {
        ::fsync(fd_pasta);  // the rename itself reaches the disk
        ::close(fd_pasta);
    }
}

}  // namespace leitura_memoria_ecf

using namespace leitura_memoria_ecf;

void le_memoria_fiscal_data(const QString& data_inicial, const QString& data_final,
                            const QString& tipo) {
    const bool completa = tipo == QLatin1String("Completa");
    const std::string inicio = win1252(data_inicial);
    const std::string fim = win1252(data_final);
    bool ok = true;
    if (marca_bematech()) {
        if (bematech_mfd()) {
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_LeituraMemoriaFiscalDataMFD,
                                              inicio.c_str(), fim.c_str(), completa ? "c" : "s");
            ok =
                analisa_retorno_bematech(QStringLiteral("Bematech_FI_LeituraMemoriaFiscalDataMFD"));
        } else if (completa) {
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_LeituraMemoriaFiscalData, inicio.c_str(), fim.c_str());
            ok = analisa_retorno_bematech(QStringLiteral("Bematech_FI_LeituraMemoriaFiscalData"));
        } else {
            mostra_mensagem(
                QStringLiteral("Função não Suportada pelo Modelo de ECF Utilizado. Verifique..."),
                true);
        }
    } else if (marca_daruma()) {
        if (modelo_impressora_fiscal == QLatin1String("FS 600") ||
            modelo_impressora_fiscal == QLatin1String("FS 2100 T")) {
            retorno_impressora_fiscal =
                chama(daruma.Daruma_Registry_MFD_LeituraMFCompleta, completa ? "1" : "0");
            if (!analisa_retorno_daruma(QStringLiteral("Daruma_Registry_MFD_LeituraMFCompleta"))) {
                erro_impressora_fiscal = true;
                return;
            }
        }
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FI_LeituraMemoriaFiscalData, inicio.c_str(), fim.c_str());
        ok = analisa_retorno_daruma(QStringLiteral("Daruma_FI_LeituraMemoriaFiscalData"));
    } else if (marca_epson()) {
        std::string buffer(10000, ' ');
        const std::string arquivo = win1252(fiscal::caminho_arquivo_auxiliar);
        int lido = 0;
        retorno_impressora_fiscal =
            chama(epson.EPSON_RelatorioFiscal_Leitura_MF, inicio.c_str(), fim.c_str(),
                  completa ? 17 : 19, buffer.data(), arquivo.c_str(), &lido, 10000);
        texto_retorno = de_win1252(buffer);
        ok = analisa_retorno_epson(QStringLiteral("EPSON_RelatorioFiscal_Leitura_MF"));
    }
    if (!ok) {
        erro_impressora_fiscal = true;
    }
}

bool le_memoria_fiscal_mes_anterior() {
    erro_impressora_fiscal = false;
    if (marca_bematech() || marca_daruma()) {
        if (!faz_leitura_mensal()) {
            return true;
        }
    } else if (!marca_epson()) {
        return false;
    }
    const QDate mes_anterior = calcula_primeiro_dia_mes(relogio().date()).addMonths(-1);
    mes_data = mes_anterior.month();
    ano_data = mes_anterior.year();
    const QDate primeiro = calcula_primeiro_dia_mes(mes_anterior);
    const QDate ultimo = calcula_ultimo_dia_mes(mes_anterior);

    const QString log = diretorio_programa + QLatin1Char('/') + kArquivoLogLeitura;
    if (log_registra_mes(log, mes_data, ano_data)) {
        return true;
    }
    // Epson also writes the reading into the file it is given: the new log, so that the old
    // one stays whole until the new one replaces it.
    const QString novo = log + QStringLiteral(".novo");
    fiscal::caminho_arquivo_auxiliar = novo;
    if (marca_epson()) {
        le_memoria_fiscal_data(primeiro.toString(QStringLiteral("ddMMyyyy")),
                               ultimo.toString(QStringLiteral("ddMMyyyy")),
                               QStringLiteral("Completa"));
    } else {
        le_memoria_fiscal_data(ui::formataData(primeiro), ui::formataData(ultimo),
                               QStringLiteral("Completa"));
    }
    if (erro_impressora_fiscal) {
        QFile::remove(novo);
        return false;
    }
    substitui_log(novo, log, mes_anterior.toString(QStringLiteral("MM/yyyy")));
    return true;
}

}  // namespace zx::ecf
