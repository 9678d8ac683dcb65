/*
 * Registers the later batches of the 2017-07 group, continuing after the numbers given by
 * registra_passos_2017_07_lotes_literais. Each table row carries its own step number beside the
 * name and function, and the loop passes the three on unchanged under year 2017 and month 7.
 */
#include "database/migrations/passos_2017_07_cauda.h"

#include "database/updater/registro_atualizacao.h"

namespace zx {

void registra_passos_2017_07_lotes_finais(RegistroAtualizacao& registro) {
    struct Passo {
        // Written out because the numbers are not consecutive: the table goes from 30 to 32.
        // Counting rows from 19 would give atualiza_banco_2017_07_campos_empresa_xml 31 instead of
        // 32 and shift the rows below it as well.
        int ordem;
        const char* nome;
        void (*executa)(MotorAtualizacao&);
    };
    // The numbers here start at 19 and leave out 18 and 31. A new row needs a number no other step
    // of the group uses, and moving a row does not change its number.
    static const Passo passos[] = {
        {19, "atualiza_banco_2017_07_hash_ordem_servico",
         atualiza_banco_2017_07_hash_ordem_servico},
        {20, "atualiza_banco_2017_07_datas_cupom_fiscal",
         atualiza_banco_2017_07_datas_cupom_fiscal},
        {21, "atualiza_banco_2017_07_hash_cupom_fiscal", atualiza_banco_2017_07_hash_cupom_fiscal},
        {22, "atualiza_banco_2017_07_exclui_orcamento", atualiza_banco_2017_07_exclui_orcamento},
        {23, "atualiza_banco_2017_07_pre_venda_espelhos",
         atualiza_banco_2017_07_pre_venda_espelhos},
        {24, "atualiza_banco_2017_07_espelhos_cupom_fiscal",
         atualiza_banco_2017_07_espelhos_cupom_fiscal},
        {25, "atualiza_banco_2017_07_impressora_fiscal", atualiza_banco_2017_07_impressora_fiscal},
        {26, "atualiza_banco_2017_07_emissao_criptografada",
         atualiza_banco_2017_07_emissao_criptografada},
        {27, "atualiza_banco_2017_07_dav_ordem_servico", atualiza_banco_2017_07_dav_ordem_servico},
        {28, "atualiza_banco_2017_07_importacao_nota_venda",
         atualiza_banco_2017_07_importacao_nota_venda},
        {29, "atualiza_banco_2017_07_crediario", atualiza_banco_2017_07_crediario},
        {30, "atualiza_banco_2017_07_previsao_compra", atualiza_banco_2017_07_previsao_compra},
        {32, "atualiza_banco_2017_07_campos_empresa_xml",
         atualiza_banco_2017_07_campos_empresa_xml},
        {33, "atualiza_banco_2017_07_atendimento_carta_correcao",
         atualiza_banco_2017_07_atendimento_carta_correcao},
        {34, "atualiza_banco_2017_07_adiantamento_lembrete",
         atualiza_banco_2017_07_adiantamento_lembrete},
        {35, "atualiza_banco_2017_07_privilegios_cfop", atualiza_banco_2017_07_privilegios_cfop},
    };
    // The names are plain ASCII, so the Latin-1 conversion keeps them exact.
    for (const Passo& p : passos) {
        registro.registra_passo({2017, 7, p.ordem, QString::fromLatin1(p.nome), p.executa});
    }
}

}  // namespace zx
