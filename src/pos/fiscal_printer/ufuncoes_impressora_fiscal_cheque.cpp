// The customer's cheques filled on the till's cheque printer: the cheque station of a Bematech
// fiscal printer, or a Bematech DP-20 behind its own library.
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"

#include <string>

namespace zx::ecf {
namespace cheque_ecf {

QString impressora_cheque() {
    return dm_frente_caixa->cdsfrente_caixa.fieldByName("MARCA_MODELO_IMPRESSORA_CHEQUE")
        .asString();
}

bool usa_dp20() {
    return impressora_cheque() == QLatin1String("BEMATECH DP-20");
}

// Shows what a DP-20 code means, then asks whether to try again.
void falha_dp20(int codigo) {
    // A missing library or entry point was named already.
    if (codigo != kRetornoEntradaAusente) {
        QString texto;
        mensagem_retorno_bematech_dp(codigo, texto);
        mostra_mensagem(texto);
    }
    erro_impressora_fiscal = true;
    pergunta_imprimir_novamente();
}

}  // namespace cheque_ecf

using namespace cheque_ecf;

void abre_porta_impressora_cheque() {
    confirmado = false;
    erro_impressora_fiscal = false;
    if (!usa_dp20()) {
        return;
    }
    const QString porta =
        dm_frente_caixa->cdsfrente_caixa.fieldByName("PORTA_IMPRESSORA_CHEQUE").asString();
    const std::string dispositivo = win1252(dispositivo_porta_impressora(porta));
    retorno_impressora_fiscal = chama(dp20.Bematech_DP_IniciaPorta, dispositivo.c_str());
    if (retorno_impressora_fiscal != 1) {
        falha_dp20(retorno_impressora_fiscal);
    }
}

void imprime_cheque(const QString& banco, const QString& valor, const QString& favorecido,
                    const QString& cidade, const QString& data, const QString& mensagem) {
    confirmado = false;
    erro_impressora_fiscal = false;
    const QString modelo = impressora_cheque();
    const std::string codigo_banco = win1252(completa_zeros_esquerda(banco, 3));
    const std::string quantia = win1252(valor);
    if (modelo == QLatin1String("BEMATECH DP-20")) {
        const std::string dia = win1252(extrai_somente_numeros(data));
        retorno_impressora_fiscal = chama(dp20.Bematech_DP_TravaDocumento, 1);
        const int retorno = chama(dp20.Bematech_DP_ImprimeCheque, codigo_banco.c_str(),
                                  quantia.c_str(), nullptr, nullptr, dia.c_str(), nullptr);
        retorno_impressora_fiscal = retorno;
        if (retorno != 1) {
            falha_dp20(retorno);
        }
        // The document is released whatever the print gave.
        chama(dp20.Bematech_DP_TravaDocumento, 0);
        retorno_impressora_fiscal = retorno;
        return;
    }
    const bool mp40 = modelo == QLatin1String("BEMATECH MP-40 FI");
    if (!mp40 && modelo != QLatin1String("BEMATECH MP-6000 TH FI")) {
        return;
    }
    const std::string nome = win1252(favorecido.left(45));
    const std::string municipio = win1252(cidade.left(27));
    const std::string dia = win1252(data);
    const std::string texto = win1252(mensagem.left(120));
    bool ok;
    if (mp40) {
        retorno_impressora_fiscal =
            chama(bematech.Bematech_FI_ImprimeCheque, codigo_banco.c_str(), quantia.c_str(),
                  nome.c_str(), municipio.c_str(), dia.c_str(), texto.c_str());
        ok = analisa_retorno_bematech(QStringLiteral("Bematech_FI_ImprimeCheque"));
    } else {
        retorno_impressora_fiscal =
            chama(bematech.Bematech_FI_ImprimeChequeMFD, codigo_banco.c_str(), quantia.c_str(),
                  nome.c_str(), municipio.c_str(), dia.c_str(), texto.c_str(), "0", "0");
        ok = analisa_retorno_bematech(QStringLiteral("Bematech_FI_ImprimeChequeMFD"));
    }
    if (!ok) {
        // The TEF mode stays as it is: a cheque is not printed inside a card payment.
        erro_impressora_fiscal = true;
        pergunta_imprimir_novamente();
    }
}

void fecha_porta_impressora_cheque() {
    confirmado = false;
    erro_impressora_fiscal = false;
    if (usa_dp20()) {
        retorno_impressora_fiscal = chama(dp20.Bematech_DP_FechaPorta);
    }
}

void mensagem_retorno_bematech_dp(int codigo, QString& texto) {
    switch (codigo) {
        case 0:
            texto = QStringLiteral("Erro de comunicação com a impressora. Verifique...");
            break;
        case -2:
            texto = QStringLiteral("Parâmetro de comando inválido. Verifique...");
            break;
        case -3:
            texto = QStringLiteral("Banco não cadastrado. Verifique...");
            break;
        default:
            // A code the table lacks still tells the user something.
            if (texto.trimmed().isEmpty()) {
                texto = QStringLiteral("Erro %1 da impressora de cheques").arg(codigo);
            }
            break;
    }
}

}  // namespace zx::ecf
