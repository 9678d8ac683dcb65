// Linked vouchers, management reports and the paper cut; the credit-sale (with its promissory
// note), agreement and loyalty vouchers printed as management reports after a coupon.
#include "pos/fiscal_printer/rotinas_ecf.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "platform/ui/formato.h"

#include <QDate>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace zx::ecf {
namespace comprovantes_ecf {

const QString kModeloMp4200 = QStringLiteral("MP-4200 TH FI");

// A repeated print waits a second for the printer to settle, as the vendors ask.
void espera_nova_tentativa() {
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Reads the user's answer after a failed attempt: true when the attempt is to be repeated.
bool tentativa_falhou() {
    erro_impressora_fiscal = true;
    confirmado = false;
    finaliza_modo_tef_impressora_fiscal();
    pergunta_imprimir_novamente();
    return confirmado;
}

// The print loop shared by the linked voucher and the management report. A successful attempt
// clears both flags, so a text printed on a repeated attempt is not taken as failed.
template <class Tentativa>
void imprime_repetindo(Tentativa tentativa) {
    confirmado = false;
    erro_impressora_fiscal = false;
    for (bool repetida = false;; repetida = true) {
        if (!marca_bematech() && !marca_daruma() && !marca_epson()) {
            return;
        }
        inicia_modo_tef_impressora_fiscal();
        if (repetida) {
            espera_nova_tentativa();
        }
        if (tentativa()) {
            erro_impressora_fiscal = false;
            confirmado = false;
            return;
        }
        if (!tentativa_falhou()) {
            return;
        }
    }
}

// Epson's line print may throw from inside the library; the analysis then judges the last
// stored result.
bool imprime_linha_epson(const QString& texto) {
    const std::string t = win1252(texto);
    try {
        retorno_impressora_fiscal = chama(epson.EPSON_NaoFiscal_Imprimir_LinhaEX, t.c_str());
    } catch (...) {
        // The vendor library's own failure: the status read below reports it.
    }
    return analisa_retorno_epson(QStringLiteral("EPSON_NaoFiscal_Imprimir_LinhaEX"));
}

// ---- Voucher texts ----------------------------------------------------------------------------

enum class Variante { B40, B48, Daruma, Epson };

Variante variante_impressora() {
    if (marca_bematech()) {
        return modelo_impressora_fiscal == QLatin1String("MP-40 FI") ? Variante::B40
                                                                     : Variante::B48;
    }
    return marca_daruma() ? Variante::Daruma : Variante::Epson;
}

QString pad_r(const QString& t, int n) {
    return completa_espacos_direita(t, n);
}
QString pad_l(const QString& t, int n) {
    return completa_espacos_esquerda(t, n);
}
QString corta(const QString& t, int n) {
    return t.left(n);
}
QString brancos(int n) {
    return QString(n, QLatin1Char(' '));
}
QString valor_texto(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}
QString campo(const char* rotulo, const QString& valor, int n) {
    return QString::fromUtf8(rotulo) + pad_r(corta(valor, n), n);
}

// The promissory note's centred line: half the spare room on the left, halves rounded up.
QString centralizada(const QString& texto, int largura) {
    const QString t = corta(texto, largura);
    const int esquerda = (largura - static_cast<int>(t.size()) + 1) / 2;
    return pad_r(brancos(esquerda) + t, largura);
}

QString linha_caixa(const char* caixa, const char* ano, const char* sequencia) {
    return QString::fromUtf8(caixa) + numero_caixa + QString::fromUtf8(ano) +
           QString::number(ano_atual) + QString::fromUtf8(sequencia) +
           QString::number(numero_documento);
}

QString empresa_frente_caixa(const char* campo_empresa) {
    return dm_frente_caixa->qryempresa.fieldByName(campo_empresa).asString();
}

bool permite_linha_debito(double valor) {
    return empresa_frente_caixa("IMPRIME_DEBITO_CLIENTE_CUPOM") == QLatin1String("2") &&
           !falha_conexao_servidor && !modo_off_line && valor > 0;
}

QString linha_debito(const char* rotulo, double total) {
    return QString::fromUtf8(rotulo) + ui::formataData(relogio().date()) + QStringLiteral(": R$ ") +
           valor_texto(total);
}

struct VendaPrazo {
    QString cliente, endereco, bairro, cnpj_cpf, cupom, tipo_origem;
    int numero_origem = 0;
    double valor = 0;
};

QString texto_venda_prazo(const VendaPrazo& v, Variante variante, int n) {
    const QString valor = valor_texto(v.valor);
    const QString tipo = v.tipo_origem.trimmed();
    const bool com_origem = !tipo.isEmpty() && v.tipo_origem != QLatin1String("CF");
    const bool com_debito = permite_linha_debito(v.valor);
    const QString debito = com_debito ? linha_debito("Total do Crediario ate ",
                                                     v.valor + calcula_saldo_devedor_cliente())
                                      : QString();
    const QString zeros = completa_zeros_esquerda(QString::number(v.numero_origem), 10);
    const QString origem =
        QStringLiteral("Nº ") + corta(v.tipo_origem, 2) + QStringLiteral("...: ");
    const QString caixa = linha_caixa("Caixa...: ", " Ano..: ", "  Nº Seq..: ");
    QString t;
    switch (variante) {
        case Variante::B40:
            t += QStringLiteral("       V E N D A   A   P R A Z O        ");
            t += pad_r(caixa, 40);
            t += QStringLiteral("Nº Cupom: ") + pad_r(v.cupom, 10) + QStringLiteral(" R$ Total: ") +
                 pad_r(valor, 9);
            if (com_origem) {
                t += origem + pad_r(zeros, 30);
            }
            t += campo("Cliente.: ", v.cliente, 30) + campo("Endereco: ", v.endereco, 30) +
                 campo("Bairro..: ", v.bairro, 30) + campo("CNPJ/CPF: ", v.cnpj_cpf, 30);
            if (com_debito) {
                t += pad_r(corta(debito, 40), 40);
            }
            break;
        case Variante::B48: {
            const QString cr = QStringLiteral("\r");
            t += QStringLiteral("           V E N D A   A   P R A Z O            ") + cr;
            t += pad_r(caixa, 48) + cr;
            t += QStringLiteral("Nº Cupom: ") + pad_r(v.cupom, 10) +
                 QStringLiteral("     R$ Total: ") + pad_r(valor, 13) + cr;
            if (com_origem) {
                t += origem + pad_r(zeros, 48) + cr;
            }
            t += campo("Cliente.: ", v.cliente, 38) + cr + campo("Endereco: ", v.endereco, 38) +
                 cr + campo("Bairro..: ", v.bairro, 38) + cr + campo("CNPJ/CPF: ", v.cnpj_cpf, 38) +
                 cr;
            if (com_debito) {
                t += pad_r(corta(debito, 48), 48) + cr;
            }
            break;
        }
        case Variante::Daruma:
            t += QStringLiteral("           V E N D A   A   P R A Z O            ");
            t += pad_r(caixa, 48);
            t += QStringLiteral("Nº Cupom: ") + pad_r(v.cupom, 10) +
                 QStringLiteral("     R$ Total: ") + pad_r(valor, 13);
            if (com_origem) {
                t += origem + pad_r(zeros, 38) + campo("Cliente.: ", v.cliente, 38);
            } else {
                t += campo("Cliente.: ", v.cliente, 38) + campo("CNPJ/CPF: ", v.cnpj_cpf, 38);
            }
            break;
        case Variante::Epson:
            t += brancos(n);
            t += pad_r(QStringLiteral("               V E N D A   A   P R A Z O"), n);
            t += brancos(n);
            t += pad_r(linha_caixa("Caixa....: ", "   Ano..: ", "     Nº Seq..: "), n);
            t += pad_r(QStringLiteral("Nº Cupom.: ") + pad_r(v.cupom, 10) +
                           QStringLiteral("          R$ Total..: ") + pad_r(valor, 13),
                       n);
            if (com_origem) {
                t += origem + pad_r(zeros, n);
            }
            t += campo("Cliente.: ", v.cliente, n - 10) + campo("Endereco: ", v.endereco, n - 10) +
                 campo("Bairro..: ", v.bairro, n - 10) + campo("CNPJ/CPF: ", v.cnpj_cpf, n - 10);
            if (com_debito) {
                t += pad_r(corta(debito, n), n);
            }
            break;
    }
    return t;
}

QString texto_nota_promissoria(double valor_prazo, Variante variante, int n) {
    const QString cnpj = empresa_frente_caixa("CNPJ_CPF");
    const QString cidade =
        QStringLiteral("ORDEM NA CIDADE DE ") + empresa_frente_caixa("NOME_CIDADE");
    const QString valor = QStringLiteral("O VALOR DE: R$ ") + valor_texto(valor_prazo);
    const QString linha =
        QStringLiteral("     ______________________________________     ");  // B48 and Daruma
    const QString assinatura = QStringLiteral("            ( assinatura do cliente )           ");
    QString t;
    switch (variante) {
        case Variante::B40:
            t += QString(40, QLatin1Char('-')) + brancos(40);
            t += QStringLiteral("    N O T A    P R O M I S S O R I A    ") + brancos(40);
            t += QStringLiteral("   PAGAREI POR ESTA NOTA PROMISSORIA    ");
            t += QStringLiteral("  AO CNPJ ") + cnpj + QStringLiteral(", OU A SUA      ");
            t += centralizada(cidade, 40) + centralizada(valor, 40) + brancos(40);
            t += QStringLiteral(" ______________________________________ ");
            t += QStringLiteral("        ( assinatura do cliente )       ");
            break;
        case Variante::B48:
        case Variante::Daruma: {
            // Bematech ends most lines with a carriage return; Daruma wants none.
            const QString cr = variante == Variante::B48 ? QStringLiteral("\r") : QString();
            t += (variante == Variante::B48 ? QString(47, QLatin1Char('-')) + QLatin1Char(' ')
                                            : QString(48, QLatin1Char('-'))) +
                 cr;
            t += brancos(48) + cr;
            t += QStringLiteral("        N O T A    P R O M I S S O R I A        ") + cr;
            t += brancos(48) + cr;
            t += QStringLiteral("       PAGAREI POR ESTA NOTA PROMISSORIA        ") + cr;
            t += QStringLiteral("      AO CNPJ ") + cnpj + QStringLiteral(", OU A SUA      ");
            t += centralizada(cidade, 48) + cr + centralizada(valor, 48) + cr + brancos(48) + cr;
            t += linha + cr + assinatura + cr;
            break;
        }
        case Variante::Epson:
            t += pad_r(QString(56, QLatin1Char('-')), n) + brancos(n);
            t += pad_r(QStringLiteral("            N O T A    P R O M I S S O R I A"), n) +
                 brancos(n);
            t += pad_r(QStringLiteral("           PAGAREI POR ESTA NOTA PROMISSORIA"), n);
            t += pad_r(QStringLiteral("          AO CNPJ ") + cnpj + QStringLiteral(", OU A SUA"),
                       n);
            t += centralizada(cidade, n) + centralizada(valor, n) + brancos(n);
            t += pad_r(QStringLiteral("         ______________________________________"), n);
            t += pad_r(QStringLiteral("                ( assinatura do cliente )"), n) + brancos(n);
            break;
    }
    return t;
}

struct VendaConvenio {
    QString convenio, cliente, endereco, bairro, cnpj_cpf, cupom;
    double valor = 0;
    int dia_fechamento = 0;
};

QString texto_venda_convenio(const VendaConvenio& v, Variante variante, int n) {
    const QString valor = valor_texto(v.valor);
    const bool com_debito = permite_linha_debito(v.valor);
    const QString debito =
        com_debito ? linha_debito("Total do Convenio ate ",
                                  v.valor + calcula_saldo_convenio_cliente(v.dia_fechamento))
                   : QString();
    const QString caixa = linha_caixa("Caixa...: ", " Ano..: ", "  Nº Seq..: ");
    QString t;
    switch (variante) {
        case Variante::B40:
            t += QStringLiteral(" V E N D A     N O     C O N V E N I O  ");
            t += pad_r(caixa, 40);
            t += QStringLiteral("Nº Cupom: ") + pad_r(v.cupom, 10) + QStringLiteral(" R$ Total: ") +
                 pad_r(valor, 9);
            t += campo("Convenio: ", v.convenio, 30) + campo("Cliente.: ", v.cliente, 30) +
                 campo("Endereco: ", v.endereco, 30) + campo("Bairro..: ", v.bairro, 30) +
                 campo("CNPJ/CPF: ", v.cnpj_cpf, 30);
            if (com_debito) {
                t += pad_r(corta(debito, 40), 40);
            }
            t += brancos(40) + QStringLiteral(" ______________________________________ ") +
                 QStringLiteral("        ( assinatura do cliente )       ");
            break;
        case Variante::B48:
        case Variante::Daruma:
            t += QStringLiteral("     V E N D A     N O     C O N V E N I O      ");
            t += pad_r(caixa, 48);
            t += QStringLiteral("Nº Cupom: ") + pad_r(v.cupom, 10) +
                 QStringLiteral("     R$ Total: ") + pad_r(valor, 13);
            t += campo("Convenio: ", v.convenio, 38) + campo("Cliente.: ", v.cliente, 38);
            if (variante == Variante::B48) {
                t += campo("Endereco: ", v.endereco, 38) + campo("Bairro..: ", v.bairro, 38) +
                     campo("CNPJ/CPF: ", v.cnpj_cpf, 38);
                if (com_debito) {
                    t += pad_r(corta(debito, 48), 48);
                }
            }
            t += brancos(48) + QStringLiteral("     ______________________________________     ") +
                 QStringLiteral("            ( assinatura do cliente )           ");
            break;
        case Variante::Epson:
            t += pad_r(QStringLiteral("         V E N D A     N O     C O N V E N I O"), n);
            t += pad_r(linha_caixa("Caixa...: ", "    Ano..: ", "     Nº Seq..: "), n);
            t += pad_r(QStringLiteral("Nº Cupom: ") + pad_r(v.cupom, 10) +
                           QStringLiteral("           R$ Total..: ") + pad_r(valor, 13),
                       n);
            t += campo("Convenio: ", v.convenio, n - 10) + campo("Cliente.: ", v.cliente, n - 10) +
                 campo("Endereco: ", v.endereco, n - 10) + campo("Bairro..: ", v.bairro, n - 10) +
                 campo("CNPJ/CPF: ", v.cnpj_cpf, n - 10);
            if (com_debito) {
                t += pad_r(corta(debito, n), n);
            }
            t += brancos(n) +
                 pad_r(QStringLiteral("         ______________________________________"), n) +
                 pad_r(QStringLiteral("                ( assinatura do cliente )"), n);
            break;
    }
    return t;
}

struct ResgatePontos {
    QString cliente, endereco, bairro, cnpj_cpf, cupom;
    double resgatados = 0, disponiveis = 0, bloqueados = 0;
};

// Bematech and Daruma only: Epson prints no loyalty voucher.
QString texto_resgate_pontuacao(const ResgatePontos& r, Variante variante) {
    const bool b40 = variante == Variante::B40;
    const int largura = b40 ? 40 : 48;
    const int pontos = b40 ? 6 : 10;
    const int nome = b40 ? 28 : 36;
    QString t;
    if (variante != Variante::Daruma) {
        t += brancos(largura);
    }
    t += b40 ? QStringLiteral("  COMPROVANTE DO RESGATE DA PONTUACAO   ")
             : QStringLiteral("      COMPROVANTE DO RESGATE DA PONTUACAO       ");
    t += b40 ? QStringLiteral("            CARTAO FIDELIDADE           ")
             : QStringLiteral("                CARTAO FIDELIDADE               ");
    t += QStringLiteral("Nº Cupom..: ") + pad_l(r.cupom, pontos) +
         QStringLiteral("  Resgatado..: ") + pad_l(valor_texto(r.resgatados), pontos) +
         QLatin1Char(' ');
    t += QStringLiteral("Bloqueado.: ") + pad_l(valor_texto(r.bloqueados), pontos) +
         QStringLiteral("  Disponível.: ") + pad_l(valor_texto(r.disponiveis), pontos) +
         QLatin1Char(' ');
    t += campo("Cliente...: ", r.cliente, nome);
    if (variante == Variante::Daruma) {
        t += campo("CNPJ/CPF..: ", r.cnpj_cpf, nome);
        t += QStringLiteral("     ______________________________________     ") +
             QStringLiteral("            ( assinatura do cliente )           ");
        return t;
    }
    t += campo("Endereco..: ", r.endereco, nome) + campo("Bairro....: ", r.bairro, nome) +
         campo("CNPJ/CPF..: ", r.cnpj_cpf, nome);
    t += brancos(largura);
    t += b40 ? QStringLiteral(" ______________________________________ ")
             : QStringLiteral("     ______________________________________     ");
    t += b40 ? QStringLiteral("        ( assinatura do cliente )       ")
             : QStringLiteral("            ( assinatura do cliente )           ");
    return t;
}

bool marca_suportada() {
    return marca_bematech() || marca_daruma() || marca_epson();
}

// Closes the linked voucher or the report: Bematech and Daruma by their own call, Epson by
// closing its report, whichever it is. A failure only sets the flag.
template <class B, class D>
void fecha_documento(const Entrada<B>& fecha_bematech, const Entrada<D>& fecha_daruma) {
    erro_impressora_fiscal = false;
    bool ok = true;
    if (marca_bematech()) {
        retorno_impressora_fiscal = chama(fecha_bematech);
        ok = analisa_retorno_bematech(QString::fromLatin1(fecha_bematech.nome));
    } else if (marca_daruma()) {
        retorno_impressora_fiscal = chama(fecha_daruma);
        ok = analisa_retorno_daruma(QString::fromLatin1(fecha_daruma.nome));
    } else if (marca_epson()) {
        retorno_impressora_fiscal = chama(epson.EPSON_NaoFiscal_Fechar_Relatorio_Gerencial, 1);
        ok = analisa_retorno_epson(QStringLiteral("EPSON_NaoFiscal_Fechar_Relatorio_Gerencial"));
    }
    erro_impressora_fiscal = !ok;
}

}  // namespace comprovantes_ecf

using namespace comprovantes_ecf;

void abre_comprovante_nao_fiscal_vinculado(const QString& forma_pagamento, const QString& valor,
                                           const QString& numero_cupom) {
    confirmado = false;
    erro_impressora_fiscal = false;
    const double quantia = ui::leNumero(valor).value_or(0);
    bool ok = true;
    if (marca_bematech()) {
        const std::string quantia_centavos = win1252(completa_zeros_esquerda(centavos(quantia), 3));
        const std::string coo = win1252(numero_cupom);
        if (bematech_familia_fi()) {
            const std::string forma = win1252(forma_pagamento.left(15));
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_AbreComprovanteNaoFiscalVinculado, forma.c_str(),
                      quantia_centavos.c_str(), coo.c_str());
            ok = analisa_retorno_bematech(
                QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculado"));
        } else {
            // "MP-4200 TH FI" takes empty customer texts; the other MFD models get none at all.
            const bool mp4200 = modelo_impressora_fiscal == kModeloMp4200;
            const std::string forma = win1252(forma_pagamento.left(mp4200 ? 16 : 15));
            const char* vazio = mp4200 ? "" : nullptr;
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD, forma.c_str(),
                      quantia_centavos.c_str(), coo.c_str(), vazio, vazio, vazio);
            ok = analisa_retorno_bematech(
                QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD"));
        }
    } else if (marca_daruma()) {
        const std::string forma = win1252(forma_pagamento.left(16));
        const std::string quantia_texto =
            win1252(ui::formataNumero(quantia, QStringLiteral("0.00")));
        const std::string coo = win1252(numero_cupom);
        retorno_impressora_fiscal = chama(daruma.Daruma_FI_AbreComprovanteNaoFiscalVinculado,
                                          forma.c_str(), quantia_texto.c_str(), coo.c_str());
        ok = analisa_retorno_daruma(QStringLiteral("Daruma_FI_AbreComprovanteNaoFiscalVinculado"));
    } else if (marca_epson()) {
        retorno_impressora_fiscal = chama(epson.EPSON_NaoFiscal_Abrir_Relatorio_Gerencial, "2");
        ok = analisa_retorno_epson(QStringLiteral("EPSON_NaoFiscal_Abrir_Relatorio_Gerencial"));
    }
    if (!ok) {
        tentativa_falhou();
    }
}

void imprime_comprovante_nao_fiscal_vinculado(const QString& texto) {
    imprime_repetindo([&texto] {
        const std::string t = win1252(texto);
        if (marca_bematech()) {
            if (modelo_impressora_fiscal != kModeloMp4200) {
                retorno_impressora_fiscal =
                    chama(bematech.Bematech_FI_UsaComprovanteNaoFiscalVinculado, t.c_str());
            } else if (!texto.trimmed().isEmpty()) {
                retorno_impressora_fiscal =
                    chama(bematech.Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF, t.c_str());
            }
            return analisa_retorno_bematech(
                QStringLiteral("Bematech_FI_UsaComprovanteNaoFiscalVinculado"));
        }
        if (marca_daruma()) {
            retorno_impressora_fiscal =
                chama(daruma.Daruma_FI_UsaComprovanteNaoFiscalVinculado, t.c_str());
            return analisa_retorno_daruma(
                QStringLiteral("Daruma_FI_UsaComprovanteNaoFiscalVinculado"));
        }
        return imprime_linha_epson(texto);
    });
}

void imprime_relatorio_gerencial(const QString& texto) {
    imprime_repetindo([&texto] {
        const std::string t = win1252(texto);
        if (marca_bematech()) {
            if (modelo_impressora_fiscal != kModeloMp4200 || !texto.trimmed().isEmpty()) {
                retorno_impressora_fiscal =
                    chama(bematech.Bematech_FI_RelatorioGerencial, t.c_str());
            }
            return analisa_retorno_bematech(QStringLiteral("Bematech_FI_RelatorioGerencial"));
        }
        if (marca_daruma()) {
            retorno_impressora_fiscal = chama(daruma.Daruma_FI_RelatorioGerencial, t.c_str());
            return analisa_retorno_daruma(QStringLiteral("Daruma_FI_RelatorioGerencial"));
        }
        // Every Epson print is a report of its own.
        abre_comprovante_nao_fiscal_vinculado(QString(), QString(), QString());
        return imprime_linha_epson(texto);
    });
    finaliza_modo_tef_impressora_fiscal();
}

void fecha_comprovante_nao_fiscal_vinculado() {
    fecha_documento(bematech.Bematech_FI_FechaComprovanteNaoFiscalVinculado,
                    daruma.Daruma_FI_FechaComprovanteNaoFiscalVinculado);
}

void fecha_relatorio_gerencial() {
    fecha_documento(bematech.Bematech_FI_FechaRelatorioGerencial,
                    daruma.Daruma_FI_FechaRelatorioGerencial);
}

void aciona_guilhotina_impressora_fiscal() {
    // The results are kept but never judged: a printer without a cutter simply does not cut.
    if (marca_bematech()) {
        int tipo = 0;
        retorno_impressora_fiscal = chama(bematech.Bematech_FI_VerificaTipoImpressora, &tipo);
        if (tipo == 2 || tipo == 4 || tipo == 6 || tipo == 8) {
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_AcionaGuilhotinaMFD, 0);
        }
    } else if (marca_daruma()) {
        if (modelo_impressora_fiscal == QLatin1String("FS 600")) {
            retorno_impressora_fiscal = chama(daruma.Daruma_FIMFD_AcionarGuilhotina);
        }
    } else if (marca_epson()) {
        retorno_impressora_fiscal = chama(epson.EPSON_Impressora_Cortar_Papel);
    }
}

void imprime_comprovante_venda_prazo(const QString& cliente, const QString& endereco,
                                     const QString& bairro, const QString& cnpj_cpf,
                                     const QString& numero_cupom,
                                     const QString& tipo_documento_origem,
                                     int numero_documento_origem, double valor_prazo) {
    if (!marca_suportada()) {
        return;
    }
    const Variante variante = variante_impressora();
    const int n = retorna_colunas_impressora_fiscal();
    const VendaPrazo v{cliente,
                       endereco,
                       bairro,
                       cnpj_cpf,
                       numero_cupom,
                       tipo_documento_origem,
                       numero_documento_origem,
                       valor_prazo};
    texto_impressao = texto_venda_prazo(v, variante, n);
    imprime_relatorio_gerencial(texto_impressao);
    // A voucher the user gave up on keeps its error for the caller: the note is not printed,
    // which would also clear the flag.
    if (erro_impressora_fiscal) {
        return;
    }
    // On Epson the note is a report of its own, and a printer opens none while another is open.
    if (variante == Variante::Epson) {
        fecha_relatorio_gerencial();
        if (erro_impressora_fiscal) {
            return;
        }
    }
    texto_impressao = texto_nota_promissoria(valor_prazo, variante, n);
    imprime_relatorio_gerencial(texto_impressao);
}

void imprime_comprovante_venda_convenio(const QString& convenio, const QString& cliente,
                                        const QString& endereco, const QString& bairro,
                                        const QString& cnpj_cpf, const QString& numero_cupom,
                                        double valor_convenio, int dia_fechamento) {
    if (!marca_suportada()) {
        return;
    }
    const VendaConvenio v{convenio, cliente,      endereco,       bairro,
                          cnpj_cpf, numero_cupom, valor_convenio, dia_fechamento};
    texto_impressao =
        texto_venda_convenio(v, variante_impressora(), retorna_colunas_impressora_fiscal());
    imprime_relatorio_gerencial(texto_impressao);
}

void imprime_comprovante_resgate_pontuacao(const QString& cliente, const QString& endereco,
                                           const QString& bairro, const QString& cnpj_cpf,
                                           const QString& numero_cupom, double pontos_resgatados,
                                           double pontos_disponiveis, double pontos_bloqueados) {
    if (!marca_bematech() && !marca_daruma()) {
        return;
    }
    const ResgatePontos r{
        cliente,           endereco,           bairro,           cnpj_cpf, numero_cupom,
        pontos_resgatados, pontos_disponiveis, pontos_bloqueados};
    texto_impressao = texto_resgate_pontuacao(r, variante_impressora());
    imprime_relatorio_gerencial(texto_impressao);
}

}  // namespace zx::ecf
