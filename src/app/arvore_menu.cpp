#include "app/arvore_menu.h"

#include "app/registro_telas.h"

namespace zx {
namespace {

// clang-format off
const std::vector<EntradaMenu> kArvore = {
    {0, "1 - Geral", "modulo_geral", "", ""},
    {1, "1.1 - Pessoas", "cad_pessoa", "P", ""},
    {1, "1.2 - Rotas", "cad_rota", "N", ""},
    {1, "1.3 - Países", "cad_pais", "N", ""},
    {1, "1.4 - Cidades", "cad_cidade", "N", ""},
    {1, "1.5 - Ramo de Atividade", "cad_ramo_atividade", "N", ""},
    {1, "1.6 - Regime Tributário", "cad_regime_tributario", "N", ""},
    {1, "1.7 - Natureza de Operação", "cad_natureza_operacao", "N", ""},
    {1, "1.8 - Configurações de CFOP de Entrada", "mov_configuracao_cfop_entrada", "", ""},
    {1, "1.9 - Acerto do Cadastro do Cliente", "cad_pessoa_acerto", "", ""},
    {1, "1.10 - Médicos", "cad_medico", "N", ""},
    {1, "1.11 - Email", "", "", ""},
    {2, "1.11.1 - Configurações", "cad_email_configuracao_conta", "", ""},
    {2, "1.11.2 - Enviar Email", "mov_email", "D E", ""},
    {2, "1.11.3 - Gerenciar Emails", "mov_email_gerenciamento", "", ""},
    {1, "1.12 - Emissão de Mala Direta", "mov_mala_direta", "", ""},
    {1, "1.13 - Configurações", "", "", ""},
    {2, "1.13.1 - Empresa", "cad_empresa", "N", ""},
    {2, "1.13.2 - Usuários do Sistema", "cad_usuario_sistema", "N", ""},
    {2, "1.13.3 - Privilégios de Acesso", "cad_privilegio_acesso", "Noff reconstroi", ""},
    {2, "1.13.4 - Parametros do Sistema", "mnparametro_sistema", "senha", "Tfrmparametro_sistema"},
    {2, "1.13.5 - Configurações do Usuário", "cad_usuario_sistema_configuracao", "", ""},
    {2, "1.13.6 - Configurações do Sistema", "cad_empresa_configuracoes", "", ""},
    {1, "1.14 - Agenda Telefônica", "cad_agenda_telefonica", "N", ""},
    {1, "1.15 - Cadastro de Lembretes", "cad_lembrete", "N", ""},
    {1, "1.16 - Modelo das Etiquetas", "cad_modelo_etiqueta", "N", ""},
    {1, "1.17 - Layout de Geração de Arquivo", "cad_layout_geracao_arquivo", "", ""},
    {1, "1.18 - Modalidade do Frete da NFe", "cad_modalidade_frete", "N", ""},
    {1, "1.19 - Indicador da Forma de Pagamento da NFe", "cad_indicador_forma_pagamento", "N", ""},
    {1, "1.20 - SPED FISCAL", "", "", ""},
    {2, "1.20.1 - Indicador do Tipo do Frete do SPED FISCAL", "cad_indicador_tipo_frete", "N", ""},
    {2, "1.20.2 - Indicador do Tipo do Pagamento do SPED FISCAL", "cad_indicador_tipo_pagamento", "N", ""},
    {2, "1.20.3 - Observação do Lançamento Fiscal do SPED FISCAL", "cad_observacao_lancamento_fiscal", "N", ""},
    {2, "1.20.4 - Tipo do Item dos Produtos do SPED FISCAL", "cad_tipo_item_produto", "N", ""},
    {2, "1.20.5 - Gênero do Item da Mercadoria / Serviço do SPED FISCAL", "cad_genero_item_produto", "N", ""},
    {2, "1.20.6 - Lista de Serviço (Lei Complementar 116/03) do SPED FISCAL", "cad_lista_servico", "N", ""},
    {2, "1.20.7 - Modelo do Documento Fiscal", "cad_modelo_documento_fiscal", "N", ""},
    {2, "1.20.8 - Situação do Documento Fiscal", "cad_situacao_documento_fiscal", "N", ""},
    {1, "1.21 - Condutores de Veículos", "cad_condutor_veiculo", "", ""},
    {0, "2 - Compra", "modulo_compras", "", ""},
    {1, "2.1 - Cadastros", "N21Cadastros1", "sem_acao", ""},
    {1, "2.2 - Consultas", "N22Consultas1", "sem_acao", ""},
    {1, "2.3 - Rotinas", "", "", ""},
    {2, "2.3.1 - Pedidos de Compra", "mov_pedido_compra", "D T", ""},
    {2, "2.3.2 - Importação dos Pedidos de Venda para o Pedido de Compra", "mov_pedido_compra_importacao_venda", "", ""},
    {2, "2.3.4 - Exportação das Notas Fiscais de Compra", "mov_exportacao_nfe_compra", "", ""},
    {2, "2.3.6 - Conhecimento de Frete", "mov_conhecimento_frete", "D", ""},
    {2, "2.3.7 - Cálculo do Preço de Venda na Nota Fiscal de Compra", "mov_nota_fiscal_compra_calculo_preco_venda", "", ""},
    {2, "2.3.8 - Abertura da Ordem de Compra", "mov_ordem_compra", "D", ""},
    {2, "2.3.9 - Fechamento da Ordem de Compra", "mov_ordem_compra_gerenciar", "", ""},
    {2, "2.3.10 - Movimentação do Estoque", "mov_movimentacao_estoque", "D", ""},
    {2, "2.3.11 - Atualização do Estoque (Coletor de Dados)", "mov_atualizacao_estoque", "D", ""},
    {2, "2.3.12 - Inventário Físico e Financeiro", "mov_inventario", "", ""},
    {2, "2.3.13 - Gera Código de Barra dos Produtos", "mov_gera_codigo_barra", "", ""},
    {2, "2.3.14 - Previsão dos Pedidos de Compra", "mov_previsao_pedido_compra", "", ""},
    {2, "2.3.15 - Gerenciamento da Manifestação do Destinatário (MD-e)", "mov_nota_fiscal_compra_gerenciar_mde", "", ""},
    {2, "2.3.16 - Contagem de Estoque", "mov_contagem_estoque", "", ""},
    {2, "2.3.17 - Validação de Documentos Fiscais de Entrada", "mov_validacao_documento_fiscal_entrada", "", ""},
    {1, "2.4 - Relatórios", "", "", ""},
    {2, "2.4.1 - Estoque", "", "", ""},
    {3, "2.4.1.1 - Por Produto", "rel_estoque_produto", "", ""},
    {3, "2.4.1.2 - Por Fornecedor", "rel_estoque_produto_por_fornecedor", "", ""},
    {3, "2.4.1.3 - Por Grade do Produto", "rel_estoque_produto_por_grade", "", ""},
    {3, "2.4.1.4 - Por Produto (Retroativo)", "rel_estoque_produto_retroativo", "", ""},
    {3, "2.4.1.5 - Movimentação do Estoque (Resumido)", "rel_movimentacao_estoque_produto_resumido", "", ""},
    {3, "2.4.1.6 - Movimentação do Estoque (Detalhado)", "rel_movimentacao_estoque_produto_detalhado", "", ""},
    {3, "2.4.1.7 - Ponto de Reposição", "rel_estoque_produto_ponto_reposicao", "", ""},
    {2, "2.4.2 - Fornecedores...", "rel_fornecedor", "", ""},
    {2, "2.4.3 - Pedidos de Compra", "", "", ""},
    {3, "2.4.3.1 - Resumido", "rel_pedido_compra_resumido", "", ""},
    {3, "3.4.3.2 - Detalhado", "rel_pedido_compra_detalhado", "", ""},
    {2, "2.4.4 - Notas Fiscais de Compra", "", "", ""},
    {3, "2.4.4.1 - Resumido", "rel_nota_fiscal_compra_resumido", "", ""},
    {3, "2.4.4.2 - Detalhado", "rel_nota_fiscal_compra_detalhado", "", ""},
    {3, "2.4.4.3 - Custo", "rel_nota_fiscal_compra_custo_detalhado", "", ""},
    {3, "2.4.4.4 - Remessa para Industrialização", "rel_nota_fiscal_compra_remessa_industrializacao", "", ""},
    {3, "2.4.4.5 - Lotes", "rel_nota_fiscal_compra_lote", "", ""},
    {2, "2.4.5 - Curva Abc", "", "", ""},
    {3, "2.4.5.1 - Produtos", "rel_curva_abc_compra_por_produto", "", ""},
    {3, "2.4.5.2 - Fornecedores", "rel_curva_abc_compra_por_fornecedor", "", ""},
    {3, "2.4.5.3 - Grupo dos Produtos", "rel_curva_abc_compra_por_grupo_produto", "", ""},
    {2, "2.4.6 - Previsão dos Pedidos de Compra", "rel_previsao_pedido_compra", "", ""},
    {2, "2.4.7 - Produtos por Fornecedor", "rel_produto_por_fornecedor", "", ""},
    {0, "3 - Venda", "modulo_vendas", "", ""},
    {1, "3.1 - Cadastros", "", "", ""},
    {2, "3.1.1 - Produtos", "", "", ""},
    {3, "3.1.1.1 - Produtos", "cad_produto", "R", ""},
    {3, "3.1.1.2 - Grupo dos Produtos", "cad_grupo_produto", "N", ""},
    {3, "3.1.1.3 - SubGrupo dos Produtos", "cad_subgrupo_produto", "N", ""},
    {3, "3.1.1.4 - Unidade de Medida dos Produtos", "cad_unidade_medida_produto", "N", ""},
    {3, "3.1.1.5 - Linha dos Produtos", "cad_linha_produto", "N", ""},
    {3, "3.1.1.6 - Famílias", "cad_familia", "", ""},
    {3, "3.1.1.7 - Conjunto de Produto", "cad_conjunto_produto", "", ""},
    {3, "3.1.1.8 - Localização Física Produto", "cad_localizacao_produto", "N", ""},
    {3, "3.1.1.9 - Classificação Fiscal do Produto", "cad_classificacao_fiscal_produto", "N", ""},
    {3, "3.1.1.10 - Código Especificador da Situação Tributária", "cad_cest", "N", ""},
    {3, "3.1.1.11 - Cadastro do Enquadramento do IPI", "cad_cenq", "N", ""},
    {3, "3.1.1.12 - Motivo da Movimentação do Estoque", "cad_movimentacao_estoque", "N", ""},
    {3, "3.1.1.13 - Especificação Técnica do Produto", "cad_especificacao_tecnica", "", ""},
    {3, "3.1.1.14 - Estrutura do Produto", "cad_estrutura_produto", "", ""},
    {3, "3.1.1.15 - Cor do Produto", "cad_cor_produto", "", ""},
    {3, "3.1.1.16 - Acerto do Cadastro do Produto (SPED FISCAL)", "cad_produto_acerto", "", ""},
    {3, "3.1.1.17 - Corrigir CST do ICMS do Decreto 1173 produtos fora do Regime de S.T.", "mnaltera_produtos_decreto1173", "", ""},
    {2, "3.1.2 - Veículos", "", "", ""},
    {3, "3.1.2.1 - Veículos", "cad_veiculo", "N", ""},
    {3, "3.1.2.2 - Veículos ( Oficina )", "cad_veiculo_oficina", "N", ""},
    {3, "3.1.2.3 - Marca dos Veículos", "cad_marca_veiculo", "N", ""},
    {3, "3.1.2.4 - Modelo dos Veículos", "cad_modelo_veiculo", "N", ""},
    {3, "3.1.2.5 - Acessórios dos Veículos", "cad_acessorio_veiculo", "N desabilitado", ""},
    {2, "3.1.3 - Condição de Pagamento", "cad_condicao_pagamento", "N", ""},
    {2, "3.1.4 - Tributo do ICMS", "cad_tributo_icms", "N", ""},
    {2, "3.1.5 - Tributo de IPI", "cad_tributo_ipi", "N", ""},
    {2, "3.1.6 - Tributo do PIS", "cad_tributo_pis", "N", ""},
    {2, "3.1.7 - Tributo do COFINS", "cad_tributo_cofins", "N", ""},
    {2, "3.1.8 - Tributo da Situação da Operação do Simples Nacional", "cad_tributo_simples_nacional", "N", ""},
    {2, "3.1.9 - Legislação", "cad_legislacao", "N", ""},
    {2, "3.1.10 - Alíquota de Icms", "cad_aliquota_icms_estado", "N", ""},
    {2, "3.1.11 - Regras de Cálculo do Valor do Transporte", "cad_faixa_cep", "D", ""},
    {2, "3.1.12 - Tipos de Valor do Conhecimento de Transporte", "cad_conhecimento_transporte_tipo_valor", "", ""},
    {1, "3.2 - Consultas", "", "", ""},
    {2, "3.2.1 - Cartão Fidelidade", "cons_cliente_cartao_fidelidade", "", ""},
    {2, "3.2.2 - Histórico do Produto", "cons_historico_produto", "produto_historico0", ""},
    {2, "3.2.3 - Histórico do Cliente / Fornecedor", "cons_historico_pessoa", "pessoa_historico0", ""},
    {2, "3.2.4 - Histórico das Ordens de Serviço (Oficina Mecânica)", "cons_historico_ordem_servico_oficina_mecanica", "", ""},
    {2, "3.2.5 - Aniversariantes", "cons_aniversariante", "", ""},
    {2, "3.2.6 - Faturamento do Período", "cons_faturamento_periodo", "", ""},
    {1, "3.3 - Rotinas", "", "", ""},
    {2, "3.3.1 - Nota Fiscal Eletrônica", "", "", ""},
    {3, "3.3.1.1 - Emissão da Nota Fiscal (NF-e)", "mov_nota_fiscal_venda", "NFe D T C", ""},
    {3, "3.3.1.2 - Gerenciamento das Notas Fiscais (NF-e)", "mov_nota_fiscal_venda_gerenciar_nfe", "NFe C", ""},
    {3, "3.3.1.3 - Carta de Correção das Notas Fiscais (NF-e)", "mov_nota_fiscal_venda_carta_correcao", "Noff C", ""},
    {3, "3.3.1.4 - Exportação das Notas Fiscais (NF-e)", "mov_exportacao_nfe", "", ""},
    {3, "3.3.1.5 - Emissão da Nota Fiscal (Série D-1)", "mov_nota_fiscal_venda_serie_d", "", ""},
    {3, "3.3.1.6 - Emissão da Nota Fiscal de Serviço (NFS-e)", "mov_nota_fiscal_servico", "NFSe D T", "Tfrmmov_nota_fiscal_venda"},
    {3, "3.3.1.7 - Gerenciamento das Notas Fiscais de Serviço (NFS-e)", "mov_nota_fiscal_venda_gerenciar_nfse", "NFSe", "Tfrmmov_nota_fiscal_venda_gerenciar_nfe"},
    {3, "3.3.1.8 - Emissão da Nota Fiscal de Consumidor Final (NFC-e)", "mov_nota_fiscal_consumidor", "NFCe D T", "Tfrmmov_nota_fiscal_venda"},
    {3, "3.3.1.9 - Gerenciamento das Notas Fiscais de Consumidor Final (NFC-e)", "mov_nota_fiscal_venda_gerenciar_nfce", "NFCe", "Tfrmmov_nota_fiscal_venda_gerenciar_nfe"},
    {2, "3.3.2 - Notas Fiscais para Transporte", "mov_nota_fiscal_compra", "D", ""},
    {2, "3.3.3 - Conhecimento de Transporte Eletrônico", "", "", ""},
    {3, "3.3.3.1 - Emissão do Conhecimento de Transporte Eletrônico (CT-e)", "mov_conhecimento_transporte", "D C", ""},
    {3, "3.3.3.2 - Gerenciamento dos Conhecimentos de Transporte Eletrônicos (CT-e)", "mov_conhecimento_transporte_gerenciar_cte", "C", ""},
    {3, "3.3.3.3 - Carta de Correção do Conhecimento de Transporte Eletrônico (CT-e)", "mov_carta_correcao_cte", "C", ""},
    {3, "3.3.3.4 - Emissão do Conhecimento de Transporte Eletrônico (CT-e OS)", "mov_conhecimento_transporte_os", "D C", ""},
    {3, "3.3.3.5 - Gerenciamento dos Conhecimentos de Transporte Eletrônicos (CT-e OS)", "mov_conhecimento_transporte_gerenciar_cte_os", "C", ""},
    {3, "3.3.3.6 - Gerar faturas", "mov_conhecimento_transporte_gerar_faturas", "", ""},
    {2, "3.3.4 - Manifesto Eletrônico de Documentos Fiscais", "", "", ""},
    {3, "3.3.4.1 - Emissão do Manifesto Eletrônico de Documentos Fiscais (MDF-e)", "mov_manifesto_documento_fiscal", "", ""},
    {3, "3.3.4.2 - Gerenciamento dos Manifestos Eletrônicos de Documentos Fiscais (MDF-e)", "mov_manifesto_documento_fiscal_gerenciar", "", ""},
    {2, "3.3.5 - Ordem de Serviço", "", "", ""},
    {3, "3.3.5.1 - Abertura da Ordem de Serviço (Oficina Mecânica)", "mov_ordem_servico_oficina_mecanica", "D", ""},
    {3, "3.3.5.2 - Gerenciar as Ordens de Serviços (Oficina Mecânica)", "mov_ordem_servico_oficina_mecanica_gerenciar", "", ""},
    {3, "3.3.5.3 - Abertura da Ordem de Serviço (Assistência Técnica)", "mov_ordem_servico_assistencia_tecnica", "D", ""},
    {3, "3.3.5.4 - Gerenciar as Ordens de Serviço por Técnico (Assistência Técnica)", "mov_ordem_servico_assistencia_tecnica_gerenciar_tecnico", "sem_acao", ""},
    {3, "3.3.5.5 - Gerenciar as Ordens de Serviços (Assistência Técnica)", "mov_ordem_servico_assistencia_tecnica_gerenciar", "sem_acao", ""},
    {2, "3.3.6 - Alteração do Preço dos Produtos", "", "", ""},
    {3, "3.3.6.1 - Alteração do Preço dos Produtos ( Individual )", "mov_alteracao_preco_produto", "", ""},
    {3, "3.3.6.2 - Alteração do Preço dos Produtos ( Fornecedor / Grupo / Subgrupo / Linha )", "mov_alteracao_preco_produto_site", "", ""},
    {3, "3.3.6.3 - Alteração do Preço dos Produtos ( Cálculo da Nota Fiscal de Compra )", "mov_alteracao_preco_produto_calculo_nota_fiscal_compra", "", ""},
    {3, "3.3.6.4 - Alteração do Preço dos Produtos ( Grupo / SubGrupo / Linha )", "mov_alteracao_preco_produto_por_grupo_subgrupo_linha", "", ""},
    {3, "3.3.6.5 - Alteração do Markup dos Produtos ( Grupo / SubGrupo / Linha )", "mov_alteracao_markup_produto_por_grupo_subgrupo_linha", "", ""},
    {3, "3.3.6.6 - Alteração do Preço dos Produtos ( Tabela de Preços )", "mov_alteracao_preco_tabela_produto", "", ""},
    {3, "3.3.6.7 - Alteração da Classificação Fiscal dos Produtos", "mov_alteracao_classificacao_fiscal", "", ""},
    {2, "3.3.7 - Tabela de Preço de Venda dos Produtos", "mov_tabela_preco_venda", "D", ""},
    {2, "3.3.8 - Tabela de Preço de Promoção dos Produtos", "mov_tabela_preco_promocao", "D", ""},
    {2, "3.3.9 - Recebimento de Mercadorias", "mov_recebimento_mercadoria", "D", ""},
    {2, "3.3.10 - Controle de Carregamento", "mov_controle_carregamento", "", ""},
    {2, "3.3.11 - Controle de Entregas", "mov_nota_fiscal_compra_controle_entrega", "", ""},
    {1, "3.4 - Relatórios", "", "", ""},
    {2, "3.4.1 - Clientes", "rel_cliente", "", ""},
    {2, "3.4.2 - Equipamentos", "rel_ordem_servico_assistencia_tecnica_equipamento", "sem_acao", ""},
    {2, "3.4.3 - Cartão Fidelidade", "rel_cartao_fidelidade_cliente", "", ""},
    {2, "3.4.4 - SubGrupo dos Produtos", "rel_subgrupo_produto", "", ""},
    {2, "3.4.5 - Tabela de Preço de Venda dos Produtos", "rel_tabela_preco_venda_produto", "", ""},
    {2, "3.4.6 - Pedidos de Venda", "", "", ""},
    {3, "3.4.6.1 - Resumido", "rel_pedido_venda_resumido", "", ""},
    {3, "3.4.6.3 - Resumido Mensal", "rel_pedido_venda_resumido_mensal", "", ""},
    {2, "3.4.7 - Notas Fiscais", "", "", ""},
    {3, "3.4.7.1 - Resumido", "rel_nota_fiscal_venda_resumido", "", ""},
    {3, "3.4.7.2 - Detalhado", "rel_nota_fiscal_venda_detalhado", "", ""},
    {3, "3.4.7.3 - Notas Fiscais Série D-1 Detalhado", "rel_nota_fiscal_venda_d_detalhado", "", ""},
    {2, "3.4.9 - Ordens de Serviço (Oficina Mecânica)", "", "", ""},
    {3, "3.4.9.1 - Resumido", "rel_ordem_servico_oficina_mecanica_resumido", "", ""},
    {3, "3.4.9.2 - Detalhado", "rel_ordem_servico_oficina_mecanica_detalhado", "", ""},
    {3, "3.4.9.3 - Horas Trabalhadas", "rel_ordem_servico_horas_trabalhada", "", ""},
    {2, "3.4.11 - Faturamento", "", "", ""},
    {3, "3.4.11.1 - Curva Abc por Cliente", "rel_curva_abc_venda_por_cliente", "", ""},
    {3, "3.4.11.2 - Curva Abc por Cliente (Pedido de Venda)", "rel_curva_abc_venda_por_cliente_pedido", "", ""},
    {3, "3.4.11.3 - Curva Abc por Fornecedor", "rel_curva_abc_venda_por_fornecedor", "", ""},
    {3, "3.4.11.4 - Curva Abc por Produto", "rel_curva_abc_venda_por_produto", "", ""},
    {3, "3.4.11.5 - Curva Abc por Produto (Pedido de Venda)", "rel_curva_abc_venda_por_produto_pedido", "", ""},
    {3, "3.4.11.6 - Curva Abc por Grupo do Produto", "rel_curva_abc_venda_por_grupo_produto", "", ""},
    {3, "3.4.11.7 - Venda de Pis / Cofins", "rel_venda_pis_cofins", "", ""},
    {3, "3.4.11.8 - Venda de ICMS dos Produtos", "rel_venda_tributo_icms", "", ""},
    {3, "3.4.11.9 - Vendas Diárias Resumido", "rel_venda_diaria_resumido", "", ""},
    {3, "3.4.11.10 - Vendas Diárias Detalhado", "rel_venda_diaria_detalhado", "", ""},
    {3, "3.4.11.11 - Relatório dos Clientes Sem Movimentação", "rel_venda_cliente_inativo", "", ""},
    {3, "3.4.11.12 - Venda dos Produtos (Margem de Contribuição)", "rel_venda_margem_contribuicao_por_produto", "", ""},
    {3, "3.4.11.13 - Vendas x Financeiro", "rel_venda_financeiro", "", ""},
    {2, "3.4.12 - Vendedores", "", "", ""},
    {3, "3.4.12.1 - Vendas Sintético", "rel_venda_vendedor_sintetico", "", ""},
    {3, "3.4.12.2 - Vendas Detalhado", "rel_venda_vendedor_detalhado", "", ""},
    {2, "3.4.13 - Conhecimento de Transporte", "", "", ""},
    {3, "3.4.13.1 - Resumido...", "rel_conhecimento_transporte_resumido", "", ""},
    {2, "3.4.14 - Manifesto de Documento Fiscal Eletrônico", "rel_manifesto_documento_fiscal_resumido", "", ""},
    {2, "3.4.15 - Carga por Rota", "rel_carga_por_rota", "", ""},
    {2, "3.4.16 - Tributação do Produto", "rel_tributacao_produto", "", ""},
    {2, "3.4.17 - Estoque dos Produtos ( Carregamento )", "rel_estoque_produto_carregamento", "", ""},
    {2, "3.4.18 - Estoque dos Produtos ( Sem Movimentação )", "rel_estoque_produto_sem_movimentacao", "", ""},
    {2, "3.4.19 - Controle Crediário", "rel_controle_crediario", "", ""},
    {2, "3.4.20 - Alteração do Preço de Venda dos Produtos", "rel_alteracao_preco_venda_produto", "", ""},
    {1, "3.5 - Emissão", "", "", ""},
    {2, "3.5.1 - Emissão da Etiqueta dos Produtos", "mov_emissao_etiqueta_produto", "", ""},
    {2, "3.5.2 - Emissão da Etiqueta das Pessoas", "mov_emissao_etiqueta_pessoa", "", ""},
    {2, "3.5.3 - Emissão de Etiqueta das Notas", "mov_emissao_etiqueta_nota", "", ""},
    {2, "3.5.4 - Emissão de Etiqueta das Informações Nutricionais dos Produtos", "mov_emissao_etiqueta_produto_informacao_nutricional", "", ""},
    {2, "3.5.5 - Emissão do Comprovante de Entrega", "mov_comprovante_entrega", "cliente0", ""},
    {2, "3.5.6 - Emissão do Aviso de Embarque dos Produtos", "mov_emissao_aviso_embarque", "", ""},
    {2, "3.5.7 - Emissão do Código de Barra da Grade do Produto", "mov_emissao_codigo_barra_grade_produto", "", ""},
    {2, "3.5.8 - Emissão de Promoção", "mov_emissao_promocao", "", ""},
    {0, "5 - Financeiro", "modulo_financeiro", "", ""},
    {1, "5.1 - Cadastros", "", "", ""},
    {2, "5.1.1 - Bancos", "cad_banco", "N", ""},
    {2, "5.1.2 - Contas", "cad_conta", "N", ""},
    {2, "5.1.3 - Plano de Contas", "cad_plano_contas", "N", ""},
    {2, "5.1.4 - Centro de Custo", "cad_centro_custo", "N", ""},
    {2, "5.1.5 - Situação do Título", "cad_situacao_titulo", "N", ""},
    {2, "5.1.6 - Ocorrência do Título", "cad_ocorrencia_titulo", "N", ""},
    {2, "5.1.7 - Forma de Pagamento", "cad_forma_pagamento", "N", ""},
    {2, "5.1.8 - Instrução de Cobrança", "cad_instrucao_cobranca", "N", ""},
    {1, "5.2 - Consultas", "N42Consultas1", "sem_acao", ""},
    {1, "5.3 - Rotinas", "", "", ""},
    {2, "5.3.1 - Contas a Pagar", "", "", ""},
    {3, "5.3.1.1 - Baixa dos Títulos (Fornecedor)", "mov_contas_pagar_fornecedor", "", ""},
    {3, "5.3.1.2 - Baixa dos Títulos (Filtro)", "mov_contas_pagar", "", ""},
    {2, "5.3.2 - Contas a Receber", "", "", ""},
    {3, "5.3.2.1 - Baixa dos Títulos", "mov_contas_receber", "", ""},
    {3, "5.3.2.2 - Renegociação dos Títulos", "mov_renegociacao_titulo_cliente", "D", ""},
    {3, "5.3.2.3 - Fechamento do Contas a Receber", "mov_fechamento_contas_receber", "D", ""},
    {3, "5.3.2.4 - Cancelamento da Cobrança do Boleto Bancário", "mov_cancelamento_cobranca_boleto_bancario", "", ""},
    {3, "5.3.2.5 - Emissão de Titulos para o Banco", "mov_bordero", "", ""},
    {2, "5.3.3 - Emissão de Recibo", "mov_recibo", "recibo0", ""},
    {2, "5.3.4 - Lançamento das Despesas", "mov_despesa", "D", ""},
    {2, "5.3.5 - Extrato Financeiro ( Caixa / Banco )", "mov_extrato_financeiro", "", ""},
    {2, "5.3.6 - Lançamento das Receitas", "mov_receita", "D", ""},
    {2, "5.3.7 - Lançamento do Contrato de Manutenção", "mov_contrato_manutencao", "D", ""},
    {2, "5.3.8 - Cheque de Clientes", "", "", ""},
    {3, "5.3.8.1 - Cadastro", "mov_cheque_recebido", "D", ""},
    {3, "5.3.8.2 - Depósito", "", "", ""},
    {4, "5.3.8.2.1 - Lançamento do Depósito", "mov_cheque_recebido_deposito", "", ""},
    {4, "5.3.8.2.2 - Liberação do Depósito", "mov_cheque_recebido_deposito_liberacao", "", ""},
    {4, "5.3.8.2.3 - Estorno do Depósito Liberado", "mov_cheque_recebido_deposito_estorno", "", ""},
    {4, "5.3.8.2.4 - Cancelamento do Depósito Pendente", "mov_cheque_recebido_deposito_cancelamento", "", ""},
    {4, "5.3.8.2.5 - Devolução do Cheque (Cheque s/ Fundo)", "mov_cheque_recebido_deposito_devolucao", "", ""},
    {3, "5.3.8.3 - Repassado", "", "", ""},
    {4, "5.3.8.3.1 - Estorno do Cheque Repassado", "mov_cheque_recebido_estorno_cheque_repassado", "", ""},
    {4, "5.3.8.3.2 - Devolução do Cheque (Cheque s/ Fundo)", "mov_cheque_recebido_devolucao_cheque_repassado", "", ""},
    {3, "5.3.8.4 - Devolução ao Cliente", "", "", ""},
    {4, "5.3.8.4.1 - Devolução do Cheque", "mov_cheque_recebido_devolucao_cliente", "", ""},
    {4, "5.3.8.4.2 - Estorno da Devolução do Cheque", "mov_cheque_recebido_estorno_devolucao_cliente", "", ""},
    {2, "5.3.9 - Cheques Emitidos pela Empresa", "", "", ""},
    {3, "5.3.8.1 - Cadastro", "mov_cheque_emitido", "D", ""},
    {3, "5.3.8.2 - Baixa dos Cheques", "mov_cheque_emitido_baixa", "", ""},
    {3, "5.3.8.3 - Estorno da Baixa dos Cheques", "mov_cheque_emitido_estorno_baixa", "", ""},
    {2, "5.3.10 - Transferência das Contas ( Caixa / Banco )", "mov_extrato_financeiro_transferencia", "", ""},
    {2, "5.3.11 - Gerar Lote de Boletos Bancários", "mov_gerar_lote_boleto_bancario", "", ""},
    {2, "5.3.12 - Retorno dos Lotes de Boletos Bancários", "mov_boleto_retorno", "", ""},
    {2, "5.3.13 - Adiantamentos de Clientes", "mov_adiantamento_recebimento", "D", ""},
    {2, "5.3.14 - Adiantamento a Fornecedores", "mov_adiantamento_fornecedor", "D", ""},
    {2, "5.3.15 - Exportação", "", "", ""},
    {3, "5.3.15.1 - Exportação das Duplicatas Pagas", "mov_exportacao_duplicatas", "", ""},
    {1, "5.4 - Relatórios", "", "", ""},
    {2, "5.4.1 - Plano de Contas", "rel_plano_contas", "", ""},
    {2, "5.4.2 - Receitas", "", "", ""},
    {3, "5.4.2.1 - Resumido ", "rel_receita_resumido", "", ""},
    {3, "5.4.2.2 - Detalhado", "rel_receita_detalhado", "", ""},
    {2, "5.4.3 - Despesas", "", "", ""},
    {3, "5.4.3.1 - Resumido", "rel_despesa_resumido", "", ""},
    {3, "5.4.3.1 - Detalhado", "rel_despesa_detalhado", "", ""},
    {2, "5.4.4 - Contas a Pagar", "", "", ""},
    {3, "5.4.4.1 - Fornecedor Detalhado", "rel_contas_pagar_por_fornecedor_detalhado", "", ""},
    {3, "5.4.4.2 - Retroativo por Fornecedor Detalhado", "rel_contas_pagar_retroativo_por_fornecedor_detalhado", "", ""},
    {2, "5.4.5 - Contas a Receber", "", "", ""},
    {3, "5.4.5.1 - Cliente Detalhado", "rel_contas_receber_por_cliente_detalhado", "", ""},
    {3, "5.4.5.2 - Cliente Resumido", "rel_contas_receber_por_cliente_resumido", "", ""},
    {3, "5.4.5.3 - Convênio Detalhado", "rel_contas_receber_por_convenio_detalhado", "", ""},
    {3, "5.4.5.4 - Retroativo por Cliente Detalhado", "rel_contas_receber_retroativo_por_cliente_detalhado", "", ""},
    {3, "5.4.5.5 - Diário Detalhado", "rel_contas_receber_diario_detalhado", "", ""},
    {3, "5.4.5.6 - Recebido por Cliente Resumido", "rel_contas_receber_recebido_cliente", "", ""},
    {3, "5.4.5.7 - Títulos Enviados SPC", "rel_titulo_cliente_enviado_spc", "", ""},
    {3, "5.4.5.8 - Títulos Retirados SPC", "rel_titulo_cliente_retirado_spc", "", ""},
    {2, "5.4.6 - Extrato Financeiro", "", "", ""},
    {3, "5.4.6.1 - Resumido", "rel_extrato_financeiro_resumido", "", ""},
    {3, "5.4.6.2 - Detalhado", "rel_extrato_financeiro_detalhado", "", ""},
    {2, "5.4.7 - Movimentação Caixa", "rel_movimentacao_caixa", "", ""},
    {2, "5.4.8 - Cheques Emitidos", "rel_cheque_emitido", "", ""},
    {2, "5.4.9 - Cheques Recebidos", "rel_cheque_recebido", "", ""},
    {2, "5.4.10 - Cartão Fidelidade", "", "", ""},
    {3, "5.4.10.1 - Resumido", "rel_cartao_fidelidade_resumido", "", ""},
    {2, "5.4.11 - Balancete Financeiro", "", "", ""},
    {3, "5.4.11.1 - Diário Resumido", "rel_balancete_financeiro_diario_resumido", "", ""},
    {3, "5.4.11.2 - Mensal Resumido", "rel_balancete_financeiro_mensal_resumido", "", ""},
    {1, "5.5. - Emissão", "", "", ""},
    {2, "5.5.1 - Emissão da Carta de Aviso de Débito", "mov_emissao_carta_aviso_debito", "", ""},
    {2, "5.5.2 - Emissão dos Títulos Enviados ao SPC", "mov_emissao_enviar_titulo_spc", "", ""},
    {2, "5.5.3 - Emissão dos Títulos Retirados ao SPC", "mov_emissao_retirar_titulo_spc", "", ""},
    {0, "6 - Recursos Humanos", "modulo_recursos_humanos", "", ""},
    {1, "6.1 - Cadastros", "", "", ""},
    {2, "6.1.1 - Departamento da Empresa", "cad_departamento_empresa", "N", ""},
    {1, "6.2 - Consultas", "N52Consultas1", "sem_acao", ""},
    {1, "6.3 - Rotinas", "N53Rotinas1", "sem_acao", ""},
    {1, "6.4 - Relatórios", "N54Relatrios1", "sem_acao", ""},
    {0, "7 - Gerencial", "modulo_gerencial", "", ""},
    {1, "7.1 - Relatório do Privilégio de Acesso", "rel_privilegio_acesso", "", ""},
    {1, "7.2 - Relatório do Prazo Médio das Compras e Vendas", "rel_prazo_medio_compra_venda", "", ""},
    {0, "Utilitários", "mnutilitarios", "", ""},
    {1, "Papel de Parede", "mnpapel_parede", "", ""},
    {1, "Alterar Usuário...", "mnalterar_usuario", "", ""},
    {1, "Backup do Sistema...", "mnbackup", "", "Tfrmbackup"},
    {1, "Configurações do Sistema...", "mnconfiguracao_sistema", "", ""},
    {1, "Atualização do Sistema (Internet)", "mnatualizacao_ftp", "", "Tfrmatualizacao_ftp"},
    {1, "Atualização do Sistema (Upgrade)", "mnatualizacao_sistema", "", "Tfrmatualizacao"},
    {1, "Ativar Modo Atualização", "mnmodo_atualizacao", "", ""},
    {1, "Acessar o Suporte Online", "mnacessa_suporte_online", "", ""},
    {0, "Suporte", "mnsuporte", "", ""},
    {1, "Suporte Técnico", "mnsuporte_tecnico", "senha reconstroi", "Tfrmsuporte"},
    {1, "Frente de Caixa On-Line", "mnfrente_caixa_online", "", ""},
    {1, "Frente de Caixa Off-Line", "mnfrente_caixa_offline", "", ""},
    {0, "Sair", "mnsair", "", ""},
};
// clang-format on

// Entries whose action is the main window's own.
bool entrada_propria(const QString& nome) {
    static const QStringList l = {QStringLiteral("mnsair"),
                                  QStringLiteral("mnpapel_parede"),
                                  QStringLiteral("mnalterar_usuario"),
                                  QStringLiteral("mnconfiguracao_sistema"),
                                  QStringLiteral("mnmodo_atualizacao"),
                                  QStringLiteral("mnfrente_caixa_online"),
                                  QStringLiteral("mnfrente_caixa_offline"),
                                  QStringLiteral("mnaltera_produtos_decreto1173"),
                                  QStringLiteral("mnacessa_suporte_online")};
    return l.contains(nome);
}

bool sem_acao_por_desenho(const EntradaMenu& e) {
    const QStringList marcas = marcas_entrada(e);
    return marcas.contains(QStringLiteral("sem_acao")) ||
           marcas.contains(QStringLiteral("desabilitado"));
}

}  // namespace

const std::vector<EntradaMenu>& arvore_menu() {
    return kArvore;
}

std::vector<TelaMenu> telas_menu() {
    static const char* const kModulos[][2] = {
        {"modulo_geral", "GERAL"},
        {"modulo_compras", "COMPRAS"},
        {"modulo_vendas", "VENDAS"},
        {"modulo_financeiro", "FINANCEIRO"},
        {"modulo_recursos_humanos", "RECURSOS HUMANOS"},
        {"modulo_gerencial", "GERENCIAL"},
    };
    std::vector<TelaMenu> telas;
    QString modulo;
    for (std::size_t i = 0; i < kArvore.size(); ++i) {
        const EntradaMenu& e = kArvore[i];
        const QString nome = QString::fromLatin1(e.nome);
        if (e.nivel == 0) {
            modulo.clear();
            for (const auto& m : kModulos) {
                if (nome == QLatin1String(m[0])) {
                    modulo = QString::fromLatin1(m[1]);
                }
            }
        }
        const bool submenu = i + 1 < kArvore.size() && kArvore[i + 1].nivel > e.nivel;
        // "mn" entries are the shell's own and always shown; till entries too.
        if (submenu || nome.isEmpty() || nome.startsWith(QLatin1String("mn")) ||
            nome.startsWith(QLatin1String("ecf_")) || marcas_entrada(e).contains(QStringLiteral("sem_acao"))) {
            continue;
        }
        const QString legenda = QString::fromUtf8(e.legenda);
        const qsizetype traco = legenda.indexOf(QLatin1String(" - "));
        telas.push_back({QStringLiteral("frm") + nome,
                         (traco < 0 ? legenda : legenda.mid(traco + 3)).trimmed().toUpper(),
                         modulo});
    }
    return telas;
}

QStringList marcas_entrada(const EntradaMenu& e) {
    return QString::fromLatin1(e.marcas).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString janela_entrada(const EntradaMenu& e) {
    const QString classe = QString::fromLatin1(e.classe);
    if (!classe.isEmpty()) {
        return classe.mid(1);
    }
    const QString nome = QString::fromLatin1(e.nome);
    if (nome.isEmpty() || nome.startsWith(QLatin1String("mn"))) {
        return {};
    }
    return QStringLiteral("frm") + nome;
}

bool entrada_disponivel(const EntradaMenu& e) {
    if (sem_acao_por_desenho(e)) {
        return false;
    }
    if (entrada_propria(QString::fromLatin1(e.nome))) {
        return true;
    }
    const QString janela = janela_entrada(e);
    return !janela.isEmpty() && telaRegistrada(janela);
}

bool entrada_sem_janela(const EntradaMenu& e) {
    return !sem_acao_por_desenho(e) && !entrada_disponivel(e);
}

const QString& dica_sem_janela() {
    static const QString dica =
        QStringLiteral("Indisponível nesta versão: a janela desta opção ainda não faz parte do sistema.");
    return dica;
}

const EntradaMenu* entrada_menu(const QString& nome) {
    for (const EntradaMenu& e : kArvore) {
        if (nome == QLatin1String(e.nome)) {
            return &e;
        }
    }
    return nullptr;
}

const QStringList& entradas_fixas_online() {
    static const QStringList l = {QStringLiteral("mnparametro_sistema"),
                                  QStringLiteral("cad_usuario_sistema_configuracao"),
                                  QStringLiteral("cad_empresa_configuracoes"),
                                  QStringLiteral("mnsair"),
                                  QStringLiteral("mnutilitarios"),
                                  QStringLiteral("mnbackup"),
                                  QStringLiteral("mnpapel_parede"),
                                  QStringLiteral("mnalterar_usuario"),
                                  QStringLiteral("mnconfiguracao_sistema"),
                                  QStringLiteral("mnatualizacao_ftp"),
                                  QStringLiteral("mnaltera_produtos_decreto1173"),
                                  QStringLiteral("mnatualizacao_sistema"),
                                  QStringLiteral("mnsuporte_tecnico"),
                                  QStringLiteral("mnmodo_atualizacao")};
    return l;
}

const QStringList& entradas_fixas_off_line() {
    static const QStringList l = {QStringLiteral("mnsair"),
                                  QStringLiteral("mnutilitarios"),
                                  QStringLiteral("mnpapel_parede"),
                                  QStringLiteral("mnalterar_usuario"),
                                  QStringLiteral("mnconfiguracao_sistema"),
                                  QStringLiteral("mnaltera_produtos_decreto1173"),
                                  QStringLiteral("mnsuporte_tecnico")};
    return l;
}

}  // namespace zx
